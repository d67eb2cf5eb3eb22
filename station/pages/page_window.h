// The arithmetic of the list pages: page windows, the page number, the HEARD LOG cells and
// columns, and the rows a page may write on.
#pragma once

#include <string>
#include <vector>

#include "station/pages/pages_state.h"

namespace station {

inline constexpr int kPageEntries = 16;
inline constexpr int kFirstEntryRow = 6;
// The last text row an entry line may be refreshed on (the rows below belong to the legend,
// the prompt and the menu line).
inline constexpr int kLastEntryRow = 22;

// A start beyond the count or below 0 becomes 0; the end is start + 16, at most the count.
void FitWindow(PageWindow& window, int count);
// "Pg 2 of 3 " when the count exceeds one page, "" otherwise.
std::string PageNumberText(const PageWindow& window, int count);
// A HEARD LOG cell: the count right-aligned in two characters and a blank; " . " for 0.
std::string HeardCell(int count);
// The hour columns the HEARD LOG shows, newest first: the current one down to 22 before it,
// never below column 1.
std::vector<int> HeardColumns(int hour_column);
// The last row a page body may use: above the prompt row (r-1), and above the legend (r-2)
// on the positions page.
int LastBodyRow(int rows, bool with_legend);

}  // namespace station
