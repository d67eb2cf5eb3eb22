/*
 * Cuts text into views at its line ends, keeping empty lines; the caller must keep the text alive
 * while it uses them.
 */
#include "station/history/record_lines.h"

namespace station {

std::vector<std::string_view> SplitRecordLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // Takes CR LF as one end, which would otherwise add an empty line.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

}  // namespace station
