// The 80-column text grid over the graphics plane: 25 or 43 rows (row height 14 or 8 pixels in
// the 350-line mode, 8 in the 200-line modes). Printing draws the glyph with its background
// into the active page and also keeps the characters, so tests can read the screen as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/display/font.h"
#include "platform/display/graphics.h"

namespace platform {

class TextGrid {
 public:
  static constexpr int kColumns = 80;

  TextGrid(Graphics& graphics, const Font& font14, const Font& font8);

  // Sets the number of rows (25 or 43) and the row height in pixels (14 or 8), clears the
  // kept text and homes the cursor; the rows are cut to what fits on the plane (call it again
  // after Framebuffer::Resize).
  void SetRows(int rows, int row_height);
  int Rows() const { return rows_; }
  int RowHeight() const { return row_height_; }

  void SetColour(int foreground, int background = 0);
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }
  // 1-based row and column, as BASIC's LOCATE.
  void Locate(int row, int column);
  int Row() const { return row_; }
  int Column() const { return column_; }
  // Prints at the cursor and moves it; text past column 80 wraps to the next row; "\n" goes to
  // column 1 of the next row; below the last row text is dropped (the grid does not scroll),
  // so nothing is ever drawn outside the grid.
  void Print(std::string_view text);
  void PrintAt(int row, int column, std::string_view text);
  // Blank the whole grid (not the graphics).
  void ClearText();

  // What the grid holds at a row (80 characters), as last printed.
  std::string RowText(int row) const;

 private:
  void PutChar(int row, int column, unsigned char c);

  Graphics& graphics_;
  const Font& font14_;
  const Font& font8_;
  int rows_ = 25;
  int row_height_ = 14;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  std::vector<std::string> cells_;
};

}  // namespace platform
