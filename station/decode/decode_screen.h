// The decoder's screen output on the station screen: the monitor row, the VIEW area and its
// colour bars, notices at fixed places; and VIEW mode.
#pragma once

#include "station/core/screen/screen.h"
#include "station/decode/decode_links.h"
#include "station/decode/decode_state.h"

namespace station {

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

}  // namespace station
