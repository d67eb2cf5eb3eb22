// The scrolling text area of the terminal modes: rows 1..r-1 of the screen, filled by what a
// device sends (CR returns, LF and CR LF start a new row, backspace steps back), scrolled up by
// one row when the bottom is reached. Each changed row is repainted through `paint`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace station {

class TerminalView {
 public:
  using PaintRow = std::function<void(int row, std::string_view text)>;

  TerminalView(int rows, PaintRow paint);

  void Write(std::string_view bytes);
  void Backspace();
  std::string RowText(int row) const;  // 1-based; 80 characters
  int CursorRow() const { return row_ + 1; }
  int CursorColumn() const { return column_ + 1; }

 private:
  void NewLine();
  void Paint(int index);

  int rows_;
  PaintRow paint_;
  std::vector<std::string> lines_;
  int row_ = 0;
  int column_ = 0;
  bool after_cr_ = false;
  bool scrolled_ = false;
};

}  // namespace station
