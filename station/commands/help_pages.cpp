/*
 * Reads a whole text file from the README folder, cuts it into pages and shows them with a key
 * prompt after each. HelpPageLines does the cutting from text alone, without touching the screen;
 * ShowFile does the reading and the drawing, and AskAndShowFile feeds it a typed name.
 */
#include "station/commands/help_pages.h"

#include <algorithm>

#include "common/basic_string.h"
#include "platform/files/station_dir.h"

namespace station::commands {
namespace {

constexpr std::size_t kColumns = 80;

std::string ScreenLine(std::string_view raw) {
  std::string line(raw.substr(0, std::min(raw.size(), kColumns)));
  for (char& c : line) {
    // The cast keeps bytes above 127: as a signed char they would be negative and be blanked too.
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  }
  return line;
}

// A name from the operator stays inside README: no drive, no directories.
bool PlainFileName(std::string_view name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace

std::vector<std::vector<std::string>> HelpPageLines(std::string_view text, int page_rows) {
  // At least one line a page: with 0 the size test below would never match a page in use, and the
  // whole text would land on one.
  const std::size_t rows = static_cast<std::size_t>(std::max(1, page_rows));
  std::vector<std::vector<std::string>> pages;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    start = end + 1;
    // A page is opened only when a line is waiting for it, so 45 lines at 22 a page give 22, 22
    // and 1, with no empty page after an exact fit.
    if (pages.empty() || pages.back().size() == rows) pages.emplace_back();
    pages.back().push_back(ScreenLine(raw));
  }
  return pages;
}

bool HelpPages::ShowFile(std::string_view name) {
  const std::string dos_name = "README\\" + std::string(name);
  const std::optional<std::string> text =
      PlainFileName(name) && files_ ? files_->ReadFile(dos_name) : std::nullopt;
  // A refused name and an unreadable file end here alike, before the display name changes.
  if (!text) {
    screen_.ShowStatusWarning(" File " + dos_name + " not found!...", colour::kRed);
    return false;
  }
  screen_.State().screen.display_name = "HELP";
  const auto pages = HelpPageLines(*text, screen_.Rows() - 3);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    screen_.ClearScreen();
    for (std::size_t r = 0; r < pages[p].size(); ++r)
      screen_.PrintAt(static_cast<int>(r) + 1, 1, pages[p][r]);
    const bool last = p + 1 == pages.size();
    const std::string answer = screen_.AskKey(last ? "End of help, any key to return"
                                                   : "Hit any key for more, ESC to end");
    if (answer == "\x1b") break;
  }
  return true;
}

void HelpPages::AskAndShowFile() {
  const std::string name = screen_.AskText("Enter help file name (in README)");
  if (name.empty()) return;
  ShowFile(name);
}

}  // namespace station::commands
