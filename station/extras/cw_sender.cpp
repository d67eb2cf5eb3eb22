/*
 * Shows a notice, plays the text at the current speed setting, then redraws the status line.
 */
#include "station/extras/cw_sender.h"

#include "station/extras/morse.h"

namespace station {

void CwSender::Send(std::string_view text) {
  screen_.ShowStatusWarning(kSendingCwText, colour::kYellow);
  SendMorse(sound_, text, settings_.cw_speed_wpm);
  screen_.DrawStatusLine();
}

}  // namespace station
