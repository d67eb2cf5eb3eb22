// The screen memory: up to two pages of 640 columns by 350 (or 200) rows of colour numbers 0-15.
// Every write access counts as a change (Version), so a display shows the picture again only
// after something was drawn.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Framebuffer {
 public:
  static constexpr int kWidth = 640;

  explicit Framebuffer(int height = 350, int pages = 2);

  int Width() const { return kWidth; }
  int Height() const { return height_; }
  int Pages() const { return static_cast<int>(pages_.size()); }
  // Changes the height (a mode change) and clears every page.
  void Resize(int height);

  // Pixel access on one page; coordinates outside read 0 and write nothing. Drawing code that
  // has already clipped to the page writes through Row instead of checking every pixel.
  std::uint8_t Get(int page, int x, int y) const {
    if (!Inside(page, x, y)) return 0;
    return pages_[static_cast<std::size_t>(page)][static_cast<std::size_t>(y * kWidth + x)];
  }
  void Set(int page, int x, int y, int colour) {
    if (!Inside(page, x, y)) return;
    ++version_;
    pages_[static_cast<std::size_t>(page)][static_cast<std::size_t>(y * kWidth + x)] =
        static_cast<std::uint8_t>(colour & 15);
  }
  // The first pixel of row y (0 <= y < Height()) of a page (0 <= page < Pages()); the row's
  // kWidth pixels follow it.
  std::uint8_t* Row(int page, int y) {
    ++version_;
    return pages_[static_cast<std::size_t>(page)].data() + static_cast<std::size_t>(y) * kWidth;
  }
  void Clear(int page, int colour = 0);
  const std::vector<std::uint8_t>& Page(int page) const;
  std::vector<std::uint8_t>& MutablePage(int page);
  // Goes up with every write access to any page (Set, Row, MutablePage, Clear, Resize): equal
  // versions mean an unchanged picture.
  std::uint64_t Version() const { return version_; }

 private:
  bool Inside(int page, int x, int y) const {
    return page >= 0 && page < Pages() && x >= 0 && x < kWidth && y >= 0 && y < height_;
  }

  int height_;
  std::uint64_t version_ = 0;
  std::vector<std::vector<std::uint8_t>> pages_;
};

// The standard 16-colour palette as 0xRRGGBB.
extern const std::uint32_t kPalette16[16];

}  // namespace platform
