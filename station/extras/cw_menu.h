// CONTROLS "cW": "CW COMMANDS:  Enable,  Disable,  FREQ(dx), Setspeed, Test". E and D switch
// the Morse announcements on and off, F the spot frequency in DX announcements (only in DX
// mode), S asks the speed and T sends "test de " and the own callsign.
#pragma once

#include <string_view>

#include "station/core/screen/screen.h"
#include "station/core/state/settings.h"
#include "station/extras/cw_sender.h"

namespace station {

inline constexpr std::string_view kCwMenuText =
    "CW COMMANDS:  Enable,  Disable,  FREQ(dx), Setspeed, Test";

void CwCommandsMenu(Screen& screen, Settings& settings, CwSender& sender,
                    std::string_view own_callsign);

}  // namespace station
