/*
 * Turns a PSF file into 256 glyphs of one byte per pixel row, stored end to end, so glyph c starts
 * at c times the height. Load reads the file into memory, takes the sizes from whichever header it
 * finds and checks them before copying. The height and the row bytes must change together, because
 * Glyph and TakeGlyph compute their offsets from the height.
 */
#include "platform/display/font.h"

#include <zlib.h>

#include <cstring>

namespace platform {
namespace {

// Reads the whole file, decompressing gzip when it is compressed (gzread passes plain files
// through unchanged).
std::optional<std::vector<std::uint8_t>> ReadMaybeGzip(const std::string& path) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::vector<std::uint8_t> data;
  std::uint8_t chunk[16384];
  for (;;) {
    const int n = gzread(f, chunk, sizeof chunk);
    if (n < 0) {
      gzclose(f);
      return std::nullopt;
    }
    if (n == 0) break;
    data.insert(data.end(), chunk, chunk + n);
    // The limit is on the decompressed size, so a small file that expands hugely cannot fill the
    // memory; what was read so far is still returned.
    if (data.size() > (16u << 20)) break;  // no font is this large
  }
  gzclose(f);
  return data;
}

// Assembles the value byte by byte, so the host's byte order does not matter. The caller must make
// sure that four bytes exist from `at` on.
std::uint32_t Le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8) |
         (static_cast<std::uint32_t>(d[at + 2]) << 16) |
         (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

}  // namespace

const std::uint8_t* Font::Glyph(unsigned char c) const {
  // 32 rows is the tallest font that Load and FromGlyphs make, so a caller without a usable font
  // can still read a full glyph.
  static const std::uint8_t kBlank[32] = {};
  if (height_ <= 0 || rows_.size() < 256u * static_cast<std::size_t>(height_)) return kBlank;
  return rows_.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(height_);
}

std::optional<Font> Font::Load(const std::string& path, std::string& error) {
  const auto data = ReadMaybeGzip(path);
  if (!data) {
    error = "cannot read the font file " + path;
    return std::nullopt;
  }
  const auto& d = *data;
  std::size_t header = 0, count = 0, height = 0, bytes_per_glyph = 0;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    header = 4;
    count = (d[2] & 0x01) ? 512 : 256;
    height = d[3];
    bytes_per_glyph = height;
  } else if (d.size() >= 32 && d[0] == 0x72 && d[1] == 0xb5 && d[2] == 0x4a && d[3] == 0x86) {
    header = Le32(d, 8);
    count = Le32(d, 16);
    bytes_per_glyph = Le32(d, 20);
    height = Le32(d, 24);
    const std::size_t width = Le32(d, 28);
    // With 8 pixels to a row, one glyph takes exactly as many bytes as it has rows; the rest of
    // the class relies on that.
    if (width != 8 || bytes_per_glyph != height) {
      error = "the font file " + path + " is not 8 pixels wide";
      return std::nullopt;
    }
  } else {
    error = "the font file " + path + " is not a PSF font";
    return std::nullopt;
  }
  // The order matters: the height test rules out a division by zero, as both branches leave
  // bytes_per_glyph equal to height, and the header test keeps the unsigned subtraction from
  // wrapping.
  if (height < 1 || height > 32 || count < 256 || header > d.size() ||
      (d.size() - header) / bytes_per_glyph < 256) {
    error = "the font file " + path + " is damaged or has fewer than 256 glyphs";
    return std::nullopt;
  }
  Font font;
  font.height_ = static_cast<int>(height);
  // Only the first 256 glyphs are kept; a second set of 256 or a table behind them is left out.
  font.rows_.assign(d.begin() + static_cast<std::ptrdiff_t>(header),
                    d.begin() + static_cast<std::ptrdiff_t>(header + 256 * bytes_per_glyph));
  return font;
}

Font Font::FromGlyphs(int height, std::vector<std::uint8_t> rows) {
  Font font;
  font.height_ = height < 1 ? 1 : (height > 32 ? 32 : height);
  // Missing rows become blank and surplus ones are cut off.
  rows.resize(256u * static_cast<std::size_t>(font.height_), 0);
  font.rows_ = std::move(rows);
  return font;
}

void Font::TakeGlyph(unsigned char c, const Font& other) {
  TakeGlyph(c, other, c);
}

void Font::TakeGlyph(unsigned char c, const Font& other, unsigned char from) {
  // Another height means another number of bytes per glyph, so the font is then left unchanged.
  if (other.height_ != height_ || height_ <= 0) return;
  std::memcpy(rows_.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(height_),
              other.Glyph(from), static_cast<std::size_t>(height_));
}

}  // namespace platform
