// The steps of the periodic pass that belong to no other part: the quiet channel, net control,
// the station alarm, the screen saver, the timed redraw, the top row's clock, street blank and
// mode text, the band factor and fading back on (the beam heading's end is the DF part's, at
// the hour tick). Each is a function of the state it reads,
// so the pass's time rules are tested on a virtual clock.
#pragma once

#include <string>

#include "platform/random/random.h"
#include "station/core/links/command_links.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/spine/periodic_state.h"
#include "station/core/state/clock_stamps.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/tables/tables_data.h"

namespace station {

inline constexpr double kQuietChannel_s = 9;
inline constexpr double kScreenSaverAfter_s = 300;
inline constexpr double kFadingBackOn_s = 9999;
inline constexpr int kStationAlarmSound = 14;

// Reseeds the random generator from the clock.
void ReseedStep(platform::Random& random, double now_s);

// More than 9 s (plain difference) without a received line: the NMEA fix-taken flag clears.
// Returns whether the channel is that quiet (in DX mode the DX list is sorted then).
bool QuietChannelStep(LoopState& loop, double now_s);

// NETCON: when on and its period has passed (plain difference), advances the search start (1
// after the P-List count) and returns the first local object ("*") from there, or -1. The
// caller sends that entry's report; the start is not moved to it.
int NetconStep(PeriodicState& periodic, const Tables& tables, double now_s);

// The station alarm: alert 14 at every pass while a station raised it; the first pass centres
// the map on it and shows it (not after the key G). An ended alarm lets the next one centre.
void StationAlarmStep(PeriodicState& periodic, const Tables& tables, const LoopState& loop,
                      Screen& screen, CursorCommands& cursor);

// Five minutes without a key and the screen saver on: the screen is cleared, "ScrnSaved...".
void ScreenSaverStep(const Settings& settings, const LoopState& loop, Screen& screen, double now_s);

// The timed redraw: on, its period passed since the last full draw, and the map is shown.
void TimedRedrawStep(const Settings& settings, const ScreenState& screen, double last_draw_s,
                     MapDrawer& map, double now_s);

// The top-row clock: "At ", the hour and minute of the day-hour-minute stamp and "z" (the PC
// clock keeps UTC) or a blank, at row 1, column 52; then the short field's box (404,0)-(639,h)
// in the countdown's colour: 12 transmitting, 13 not, black without a TNC.
void TopRowClockStep(Screen& screen, const Settings& settings, const ClockStamps& stamps);

// With the street-map output configured, the long message field is blanked.
void StreetBlankStep(Screen& screen, const Settings& settings);

// What the mode text reads besides the settings.
struct ModeFacts {
  bool nmea_log_open = false;
  bool space_success = false;  // the own packet came back through the space digipeater
  double mscatter_sector = 1;
  double mscatter_duty_percent = 0;
  double clock_s = 0;  // seconds since midnight
};

// The mode text of row 2: " Mode is set to  " and the last mode name that applies of
// "DXclustr", "SPECIAL ", "SLAVE   ", "MASTER  ", "NMEA LOG", "SPACE   ", "SUCCESS ",
// "AUTO!   " and the AltNet address; "" when none applies. In the Meteor-scatter format:
// "MScat Sectr", the sector and the duty cycle as numbers, "% Secs " and the clock's seconds.
std::string ModeText(const Settings& settings, const ModeFacts& facts);

// The mode text at row 2, column 54 in its yellow box (424,h)-(622,2h); when no mode name
// applies the area is not repainted.
void ModeTextStep(Screen& screen, const Settings& settings, const ModeFacts& facts);

// 2 while HF is on, otherwise 1.
void BandFactorStep(const Settings& settings, PeriodicState& periodic);

// Fading comes back on 9999 s after it was switched off. Switched off without a mark (a backup
// load), the mark is taken at this pass.
void FadingStep(Settings& settings, PeriodicState& periodic, double now_s);

}  // namespace station
