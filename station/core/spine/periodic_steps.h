// The steps of the periodic pass that belong to no other part: the quiet channel, net control,
// the station alarm, the screen saver, the timed redraw, the band factor and fading back on (the
// beam heading's end is the DF part's, at the hour tick). Each is a function of the state it reads,
// so the pass's time rules are tested on a virtual clock.
#pragma once

#include "platform/random/random.h"
#include "station/core/links/command_links.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/spine/periodic_state.h"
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
void QuietChannelStep(LoopState& loop, double now_s);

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

// 2 while HF is on, otherwise 1.
void BandFactorStep(const Settings& settings, PeriodicState& periodic);

// Fading comes back on 9999 s after it was switched off. Switched off without a mark (a backup
// load), the mark is taken at this pass.
void FadingStep(Settings& settings, PeriodicState& periodic, double now_s);

}  // namespace station
