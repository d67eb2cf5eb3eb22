// The notices after every key: a connection the TNC may still hold, NETCON's caution, the dozing
// screen, leaving the map, the VIEW banner again, a new bulletin or the net-minimize mark (at
// most every 10 s).
#include <cmath>

#include "station/commands/dispatcher.h"

namespace station::commands {

void CommandDispatcher::AfterKey() {
  const double now = platform_.clock->SecondsSinceMidnight();
  env_.loop.last_key_s = now;
  if (links_.tnc.ConnectionMayBeHeld())
    screen_.ShowLongMessage("YOU MAY BE STILL CONNECTED...", colour::kYellow);
  if (env_.periodic.netcon_index != 0)
    screen_.ShowStatusWarning(
        " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***",
        colour::kRed);
  if (env_.screen.text_mode) {
    screen_.PrintAt(1, 60, " SCREEN is DOZing...");
    env_.screen.display_name = "DOZ";
  }
  if (env_.screen.display_name != "MAP") links_.cursor.LeftMap();
  if (env_.screen.display_name == "VIEW") links_.view.RefreshViewMode();
  const bool minimized = env_.net_minimize_mark_s != 0;
  if ((env_.bulletin_waiting || minimized) &&
      std::fabs(now - env_.periodic.last_key_notice_s) > 10) {
    env_.periodic.last_key_notice_s = now;
    if (env_.bulletin_waiting) screen_.ShowLongMessage("NEW BULLETIN! CK B-PAGE", colour::kMagenta);
    if (minimized) screen_.ShowLongMessage("NET MINIMIZED!  Overide with C-X)", colour::kYellow);
    screen_.Alert(8);
  }
}

}  // namespace station::commands
