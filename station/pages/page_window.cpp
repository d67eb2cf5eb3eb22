/*
 * Pure arithmetic for the list pages: FitWindow settles which entries a page shows, and the other
 * functions turn counts and row numbers into texts, columns and limits without keeping any state.
 */
#include "station/pages/page_window.h"

#include <algorithm>

#include "common/number_text.h"

namespace station {

void FitWindow(PageWindow& window, int count) {
  if (window.start > count || window.start < 0) window.start = 0;
  window.end = std::min(window.start + kPageEntries, count);
}

std::string PageNumberText(const PageWindow& window, int count) {
  if (count <= kPageEntries) return {};
  const int page = (window.start + 14) / kPageEntries + 1;
  const int pages = count / kPageEntries + 1;
  // FormatPrinted supplies the blanks around each number, so none are added here.
  return "Pg" + common::FormatPrinted(page) + "of" + common::FormatPrinted(pages);
}

std::string HeardCell(int count) {
  if (count == 0) return " . ";
  // Clamping to -9..99 keeps the number within two characters, so the cell stays three wide: 150
  // gives "99 ".
  std::string digits = std::to_string(std::clamp(count, -9, 99));
  if (digits.size() < 2) digits.insert(0, 1, ' ');
  return digits + " ";
}

std::vector<int> HeardColumns(int hour_column) {
  std::vector<int> columns;
  for (int c = hour_column; c >= std::max(1, hour_column - 22); --c) columns.push_back(c);
  return columns;
}

int LastBodyRow(int rows, bool with_legend) {
  return with_legend ? rows - 3 : rows - 2;
}

}  // namespace station
