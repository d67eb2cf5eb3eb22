/*
 * Keeps the terminal's rows as strings of 80 characters and turns incoming bytes into changes of
 * them, with a cursor counted from 0. Write marks the touched rows and paints them once at its
 * end; Backspace changes one character and paints its row at once.
 */
#include "station/ports/terminal_view.h"

#include <algorithm>
#include <utility>

namespace station {
namespace {
constexpr int kColumns = 80;
}

TerminalView::TerminalView(int rows, PaintRow paint)
    : rows_(std::max(1, rows)),
      paint_(std::move(paint)),
      lines_(static_cast<std::size_t>(rows_), std::string(kColumns, ' ')) {}

std::string TerminalView::RowText(int row) const {
  if (row < 1 || row > rows_) return std::string(kColumns, ' ');
  return lines_[static_cast<std::size_t>(row - 1)];
}

void TerminalView::Paint(int index) {
  if (paint_) paint_(index + 1, lines_[static_cast<std::size_t>(index)]);
}

void TerminalView::NewLine() {
  column_ = 0;
  if (row_ + 1 < rows_) {
    ++row_;
    return;
  }
  lines_.erase(lines_.begin());
  lines_.emplace_back(kColumns, ' ');
  // The rows have all moved up, so Write repaints the whole area: the indexes it marked before no
  // longer fit.
  scrolled_ = true;
}

void TerminalView::Backspace() {
  if (column_ == 0) return;
  --column_;
  lines_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = ' ';
  Paint(row_);
}

void TerminalView::Write(std::string_view bytes) {
  std::vector<bool> dirty(static_cast<std::size_t>(rows_), false);
  scrolled_ = false;
  for (char c : bytes) {
    const bool was_cr = std::exchange(after_cr_, false);
    if (c == '\r') {
      // A TNC ends its lines in CR, sometimes CR LF: either starts one new row.
      NewLine();
      after_cr_ = true;
    } else if (c == '\n') {
      // The CR flag outlives the call, so a CR LF split between two writes still starts one row.
      if (!was_cr) NewLine();
    } else if (c == '\b') {
      if (column_ > 0) {
        --column_;
        lines_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = ' ';
        dirty[static_cast<std::size_t>(row_)] = true;
      }
    } else if (c != '\a' && c != '\0') {
      // The wrap waits for the 81st character, so a row of exactly 80 followed by CR starts one
      // new row, not two.
      if (column_ >= kColumns) NewLine();
      lines_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_++)] =
          static_cast<unsigned char>(c) < 32 ? '.' : c;
      dirty[static_cast<std::size_t>(row_)] = true;
    }
  }
  for (int i = 0; i < rows_; ++i) {
    if (scrolled_ || dirty[static_cast<std::size_t>(i)]) Paint(i);
  }
}

}  // namespace station
