#include "station/decode/decode_screen.h"

#include <string>

#include "common/basic_string.h"
#include "station/decode/do_rcv_pkt.h"

namespace station {
namespace {

constexpr double kCharWidth = 8;  // pixels of one text column

// Moves text rows top+1..bottom up one row and blanks the bottom one: the kept text and the
// pixels (lines, boxes, colour bars) alike.
void ScrollRowsUp(Screen& screen, int top, int bottom) {
  if (bottom <= top) return;
  platform::Platform& p = screen.Platform();
  const double h = p.text->RowHeight();
  const platform::Capture moved = p.graphics->Get(0, h * top, 639, h * bottom - 1);
  for (int row = top; row < bottom; ++row) screen.PrintAt(row, 1, p.text->RowText(row + 1));
  screen.BlankRow(bottom);
  p.graphics->FilledBox(0, h * (top - 1), 639, h * bottom - 1, 0);
  p.graphics->PutXor(0, h * (top - 1), moved);
}

}  // namespace

void StationDecodeScreen::MonitorRow(long column, std::string_view text, bool blank_first) {
  const int r = screen_.Rows();
  if (blank_first) screen_.BlankRow(r);
  screen_.PrintAt(r, static_cast<int>(column), text);
}

void StationDecodeScreen::ViewScroll(std::string_view text) {
  const int r = screen_.Rows();
  ScrollRowsUp(screen_, kViewAreaTopRow, r - 1);
  screen_.PrintAt(r - 1, 2, common::Left(text, 78));
}

// A filled bar in the first column of the newest VIEW line.
void StationDecodeScreen::ViewMark(ViewMarker marker) {
  const int r = screen_.Rows();
  const double h = screen_.Platform().text->RowHeight();
  screen_.Platform().graphics->FilledBox(0, h * (r - 2), kCharWidth - 1, h * (r - 1) - 1,
                                         static_cast<int>(marker));
}

void StationDecodeScreen::ShowAt(int row, int column, std::string_view text, int box_colour) {
  screen_.PrintAt(row, column, text);
  if (box_colour != 0) {
    const double h = screen_.Px().h;
    screen_.Box((column - 1) * kCharWidth, h * (row - 1),
                (column - 1 + static_cast<double>(text.size())) * kCharWidth, h * row, box_colour);
  }
}

void StationDecodeScreen::ShortMessage(std::string_view text, int colour) {
  screen_.ShowShortMessage(text, colour);
}

void StationDecodeScreen::Alert(int number) {
  screen_.Alert(number);
}

void ShowViewMode(Screen& screen, const DecodeState& decode, bool listing) {
  ScreenEnv& state = screen.State();
  if (state.screen.display_name != "VIEW") {
    state.screen.display_name = "VIEW";
    screen.ClearScreen();
  }
  const int r = screen.Rows();
  const double h = screen.Px().h;
  screen.PrintAt(r, 1, kViewModeBanner);
  screen.Box(0, h * (r - 1), 639, h * r - 1, 12);
  if (!listing) return;
  // The title and the 13 buffer lines, oldest first, end just above the VIEW row.
  const auto lines = ViewListing(decode);
  const int title_row = r - 2 - static_cast<int>(lines.size());
  screen.PrintAt(title_row, 1, kViewListingTitle);
  screen.Box(0, h * (title_row - 1), 296, h * title_row - 1, 12);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    screen.PrintAt(title_row + 1 + static_cast<int>(i), 1, common::PadRight(lines[i], 80));
  }
}

}  // namespace station
