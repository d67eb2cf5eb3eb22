/*
 * Holds equally sized pages of one byte per pixel, row after row, and a version number that tells
 * a display whether to draw again. Heights and page counts are clamped, so at least one page with
 * one row exists and Page has something to return.
 */
#include "platform/display/framebuffer.h"

#include <algorithm>

namespace platform {

const std::uint32_t kPalette16[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {
int SafeHeight(int height) {
  return std::clamp(height, 1, 480);
}
}  // namespace

Framebuffer::Framebuffer(int height, int pages) : height_(SafeHeight(height)) {
  pages_.assign(static_cast<std::size_t>(std::clamp(pages, 1, 8)),
                std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth * height_), 0));
}

void Framebuffer::Resize(int height) {
  height_ = SafeHeight(height);
  ++version_;
  for (auto& page : pages_) page.assign(static_cast<std::size_t>(kWidth * height_), 0);
}

void Framebuffer::Clear(int page, int colour) {
  // A page number out of range is ignored here, while Page and MutablePage clamp it to the nearest
  // page.
  if (page < 0 || page >= Pages()) return;
  ++version_;
  auto& p = pages_[static_cast<std::size_t>(page)];
  std::fill(p.begin(), p.end(), static_cast<std::uint8_t>(colour & 15));
}

const std::vector<std::uint8_t>& Framebuffer::Page(int page) const {
  return pages_[static_cast<std::size_t>(std::clamp(page, 0, Pages() - 1))];
}

std::vector<std::uint8_t>& Framebuffer::MutablePage(int page) {
  // Counts the handing out of the reference, not the writes made through it later, so a caller
  // should fetch it again for each drawing.
  ++version_;
  return pages_[static_cast<std::size_t>(std::clamp(page, 0, Pages() - 1))];
}

}  // namespace platform
