/*
 * Passes the TNC link's messages and drawing on to the station screen, except that problem reports
 * go to standard error and boxes straight to the platform's graphics. PrintAt has a second path:
 * between SetTextColours and RestoreTextColours it writes to the platform's text grid, if there is
 * one, on the chosen background.
 */
#include "station/ports/port_screen.h"

#include <algorithm>
#include <iostream>

namespace station {

void ScreenForPorts::ReportProblem(std::string_view text) {
  std::cerr << "kova: " << text << "\n";
}

void ScreenForPorts::ShowShortMessage(std::string_view text, int colour) {
  screen_.ShowShortMessage(text, colour);
}

void ScreenForPorts::ShowLongMessage(std::string_view text, int colour) {
  screen_.ShowLongMessage(text, colour);
}

void ScreenForPorts::ShowStatusWarning(std::string_view text, int colour) {
  screen_.ShowStatusWarning(text, colour);
}

void ScreenForPorts::PrintAt(int row, int column, std::string_view text, int colour) {
  if (background_ < 0 || !platform_.text) {
    screen_.PrintAt(row, column, text, colour);
    return;
  }
  platform::TextGrid& grid = *platform_.text;
  if (row < 1 || row > grid.Rows() || column < 1 || column > platform::TextGrid::kColumns) return;
  // Text running past the right edge is cut; a start in the last column leaves room for one
  // character.
  const auto room = static_cast<std::size_t>(platform::TextGrid::kColumns - column + 1);
  grid.SetColour(colour, background_);
  grid.PrintAt(row, column, text.substr(0, std::min(room, text.size())));
}

void ScreenForPorts::FilledBox(double x1, double y1, double x2, double y2, int colour) {
  if (platform_.graphics) platform_.graphics->FilledBox(x1, y1, x2, y2, colour);
}

void ScreenForPorts::SetTextColours(int, int background) {
  background_ = background;
}

void ScreenForPorts::RestoreTextColours() {
  background_ = -1;
  if (platform_.text) platform_.text->SetColour(15, 0);
}

}  // namespace station
