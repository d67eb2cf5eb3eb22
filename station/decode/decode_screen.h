// The decoder's screen output on the station screen: the monitor row, the VIEW area and its
// colour bars, notices at fixed places; and VIEW mode.
//
// The VIEW area is text rows 3 to r-1 (rows 1 and 2 keep the top-row status and the mode
// text, row r the VIEW banner): each new line scrolls the area up one row, text and pixels
// together, so a colour bar stays beside the line it was drawn for.
#pragma once

#include "station/core/links/command_links.h"
#include "station/core/screen/screen.h"
#include "station/decode/decode_links.h"
#include "station/decode/decode_state.h"

namespace station {

inline constexpr int kViewAreaTopRow = 3;

class StationDecodeScreen final : public DecodeScreen {
 public:
  // `screen` must outlive this.
  explicit StationDecodeScreen(Screen& screen) : screen_(screen) {}
  void MonitorRow(long column, std::string_view text, bool blank_first) override;
  void ViewScroll(std::string_view text) override;
  void ViewMark(ViewMarker marker) override;
  void ShowAt(int row, int column, std::string_view text, int box_colour) override;
  void ShortMessage(std::string_view text, int colour) override;
  void Alert(int number) override;

 private:
  Screen& screen_;
};

// VIEW mode (key V): the page name becomes "VIEW" (the screen is cleared when it was another
// page), the banner on the bottom row, and with `listing` the last lines of the VIEW buffer.
void ShowViewMode(Screen& screen, const DecodeState& decode, bool listing);

// VIEW mode for the key dispatcher: V shows the listing, the refresh after a key only the banner.
class StationViewMode final : public ViewMode {
 public:
  // `screen` and `decode` must outlive this.
  StationViewMode(Screen& screen, const DecodeState& decode) : screen_(screen), decode_(decode) {}
  void ShowViewMode() override { station::ShowViewMode(screen_, decode_, true); }
  void RefreshViewMode() override { station::ShowViewMode(screen_, decode_, false); }

 private:
  Screen& screen_;
  const DecodeState& decode_;
};

}  // namespace station
