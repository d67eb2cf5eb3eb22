// A bitmap font loaded from a PSF (version 1 or 2, optionally gzip-compressed) file, glyphs in
// code-page 437 order, 8 pixels wide.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Font {
 public:
  int Height() const { return height_; }
  // Row bits of one glyph (bit 7 is the leftmost pixel).
  const std::uint8_t* Glyph(unsigned char c) const;

  // Loads a font; on failure returns nothing and sets `error` to a message naming the file.
  static std::optional<Font> Load(const std::string& path, std::string& error);
  // A font built in memory (tests): 256 glyphs of `height` rows each.
  static Font FromGlyphs(int height, std::vector<std::uint8_t> rows);
  // Replaces one glyph by the same glyph of another font of the same height.
  void TakeGlyph(unsigned char c, const Font& other);
  // Replaces glyph `c` by glyph `from` of another font of the same height.
  void TakeGlyph(unsigned char c, const Font& other, unsigned char from);

 private:
  int height_ = 0;
  std::vector<std::uint8_t> rows_;  // 256 * height_
};

}  // namespace platform
