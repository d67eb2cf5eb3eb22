#include "platform/display/text_grid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;

// For each glyph row (bit 7 the leftmost pixel) its 8 pixel bytes in memory order, 0xFF where
// the bit is set.
constexpr std::array<std::uint64_t, 256> MakeRowMasks() {
  std::array<std::uint64_t, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    std::array<unsigned char, 8> bytes{};
    for (unsigned i = 0; i < 8; ++i) bytes[i] = (bits & (0x80u >> i)) ? 0xFF : 0x00;
    masks[bits] = std::bit_cast<std::uint64_t>(bytes);
  }
  return masks;
}
constexpr std::array<std::uint64_t, 256> kRowMasks = MakeRowMasks();

}  // namespace

TextGrid::TextGrid(Graphics& graphics, const Font& font14, const Font& font8)
    : graphics_(graphics), font14_(font14), font8_(font8) {
  SetRows(25, graphics.Buffer().Height() >= 350 ? 14 : 8);
}

void TextGrid::SetRows(int rows, int row_height) {
  row_height_ = row_height >= 14 ? 14 : 8;
  // Never more rows than fit on the plane (43 rows of 14 pixels do not).
  const int fit = std::max(1, graphics_.Buffer().Height() / row_height_);
  rows_ = std::clamp(rows, 1, fit);
  cells_.assign(static_cast<std::size_t>(rows_), std::string(kColumns, ' '));
  row_ = 1;
  column_ = 1;
}

void TextGrid::SetColour(int foreground, int background) {
  foreground_ = foreground & 15;
  background_ = background & 15;
}

void TextGrid::Locate(int row, int column) {
  row_ = std::clamp(row, 1, rows_);
  column_ = std::clamp(column, 1, kColumns);
}

void TextGrid::Print(std::string_view text) {
  for (const char ch : text) {
    if (ch == '\n') {
      row_ += 1;
      column_ = 1;
      continue;
    }
    if (row_ > rows_) return;  // below the last row: dropped, the grid does not scroll
    PutChar(row_, column_, static_cast<unsigned char>(ch));
    if (++column_ > kColumns) {
      column_ = 1;
      ++row_;
    }
  }
}

void TextGrid::PrintAt(int row, int column, std::string_view text) {
  Locate(row, column);
  Print(text);
}

void TextGrid::ClearText() {
  for (auto& row : cells_) row.assign(kColumns, ' ');
}

std::string TextGrid::RowText(int row) const {
  if (row < 1 || row > rows_) return std::string(kColumns, ' ');
  return cells_[static_cast<std::size_t>(row - 1)];
}

void TextGrid::PutChar(int row, int column, unsigned char c) {
  if (row < 1 || row > rows_ || column < 1 || column > kColumns) return;
  cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] =
      static_cast<char>(c);
  const Font& font = row_height_ == 14 ? font14_ : font8_;
  const std::uint8_t* glyph = font.Glyph(c);
  const int glyph_rows = std::min(font.Height(), row_height_);
  Framebuffer& fb = graphics_.Buffer();
  const int page = graphics_.ActivePage();
  // Columns 1-80 lie across the page's 640 pixels; rows are cut at the page's foot.
  const int x0 = (column - 1) * 8, y0 = (row - 1) * row_height_;
  const int rows_on_page = std::min(row_height_, fb.Height() - y0);
  // A glyph row is 8 pixels: one 8-byte word, the foreground where the row's mask is set.
  const std::uint64_t fg = kEveryByte * static_cast<std::uint64_t>(foreground_);
  const std::uint64_t bg = kEveryByte * static_cast<std::uint64_t>(background_);
  for (int j = 0; j < rows_on_page; ++j) {
    const std::uint64_t mask = kRowMasks[j < glyph_rows ? glyph[j] : 0];
    const std::uint64_t pixels = (fg & mask) | (bg & ~mask);
    std::memcpy(fb.Row(page, y0 + j) + x0, &pixels, sizeof pixels);
  }
}

}  // namespace platform
