/*
 * One key press picks a branch that edits a setting or sends a test text; an unknown key changes
 * nothing, and the menu row is cleared in every case.
 */
#include "station/extras/cw_menu.h"

#include <string>

#include "common/basic_string.h"

namespace station {

void CwCommandsMenu(Screen& screen, Settings& settings, CwSender& sender,
                    std::string_view own_callsign) {
  const std::string answer = screen.AskKey(kCwMenuText);
  if (answer == "E") {
    settings.cw_identification = true;
  } else if (answer == "D") {
    settings.cw_identification = false;
  } else if (answer == "F") {
    if (settings.dx_mode) settings.dx_frequency_display = !settings.dx_frequency_display;
  } else if (answer == "S") {
    screen.AskNumber("Speed in WPM", settings.cw_speed_wpm);
  } else if (answer == "T") {
    // TrimRight drops the blanks that pad the callsign, so "N0CALL   " sends "test de N0CALL".
    sender.Send("test de " + std::string(common::TrimRight(own_callsign)));
  }
  screen.BlankRow(screen.Rows());
  screen.DrawStatusLine();
}

}  // namespace station
