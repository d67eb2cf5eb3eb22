// The help texts of the station directory's README folder, shown page by page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "station/core/screen/screen.h"

namespace station::commands {

// The lines of a text cut into pages of `page_rows` lines, each line cut to 80 columns (tabs
// and other control characters become blanks).
std::vector<std::vector<std::string>> HelpPageLines(std::string_view text, int page_rows);

class HelpPages {
 public:
  HelpPages(Screen& screen, const platform::StationDir* files) : screen_(screen), files_(files) {}
  // Shows "README\" + name page by page; false (with a warning) when it cannot be read.
  bool ShowFile(std::string_view name);
  // Asks "Enter help file name" and shows it.
  void AskAndShowFile();

 private:
  Screen& screen_;
  const platform::StationDir* files_;
};

}  // namespace station::commands
