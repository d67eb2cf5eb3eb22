/*
 * Carries out small jobs of the periodic pass: timers, alarm, screen saver, redraw, top-row texts
 * and fading. The functions keep nothing themselves; what must last between passes, such as the
 * net-control index, the alarm flag and the fading mark, lives in the state structs handed in. The
 * clock comes in as an argument too. Some waits use Elapsed, which also fires once midnight has
 * put the mark ahead of the clock; the quiet-channel and net-control waits use a plain difference.
 */
#include "station/core/spine/periodic_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/core/spine/main_loop.h"

namespace station {

void ReseedStep(platform::Random& random, double now_s) {
  random.Reseed(now_s);
}

bool QuietChannelStep(LoopState& loop, double now_s) {
  if (now_s - loop.last_received_s <= kQuietChannel_s) return false;
  loop.nmea_fix_taken = false;
  return true;
}

int NetconStep(PeriodicState& periodic, const Tables& tables, double now_s) {
  if (periodic.netcon_index == 0) return -1;
  if (now_s - periodic.netcon_mark_s <= periodic.netcon_period_s) return -1;
  periodic.netcon_mark_s = now_s;
  periodic.netcon_index += 1;
  // Wraps to 1, not 0, because 0 means net control is off. With five entries and only entry 4
  // marked "*", starts 1 to 4 each return 4, start 5 returns -1, and the next start is 1 again.
  if (periodic.netcon_index > tables.p_count) periodic.netcon_index = 1;
  for (int k = static_cast<int>(periodic.netcon_index); k <= tables.p_count; ++k) {
    if (tables.plist[static_cast<std::size_t>(k)].At(18) == '*') return k;
  }
  return -1;
}

void StationAlarmStep(PeriodicState& periodic, const Tables& tables, const LoopState& loop,
                      Screen& screen, CursorCommands& cursor) {
  const int k = tables.kept.alarm_station;
  if (k < 0) {
    // Only a pass without an alarm re-arms the centring; if the alarm moves straight to another
    // station, the sound goes on but the map stays put.
    periodic.alarm_centred = false;
    return;
  }
  screen.Alert(kStationAlarmSound);
  if (periodic.alarm_centred) return;
  periodic.alarm_centred = true;
  if (loop.last_key != "G") cursor.CentreOnStation(k);
  cursor.ShowStation(k);
}

void ScreenSaverStep(const Settings& settings, const LoopState& loop, Screen& screen,
                     double now_s) {
  // No flag records that the saver is on, so every idle pass clears the screen again, along with
  // whatever was drawn since.
  if (!settings.screen_saver || !Elapsed(now_s, loop.last_key_s, kScreenSaverAfter_s)) return;
  screen.ClearScreen();
  screen.PrintAt(1, 1, "ScrnSaved...");
}

void TimedRedrawStep(const Settings& settings, const ScreenState& screen, double last_draw_s,
                     MapDrawer& map, double now_s) {
  if (!settings.map_redraw || screen.display_name != "MAP") return;
  if (!Elapsed(now_s, last_draw_s, settings.redraw_period_s)) return;
  map.DrawMap();
}

void TopRowClockStep(Screen& screen, const Settings& settings, const ClockStamps& stamps) {
  // Characters 3 to 6 of the stamp: "141530" gives "1530".
  const std::string hour_minute(common::Mid(stamps.day_hour_minute, 3, 4));
  screen.PrintAt(1, 52, "At " + hour_minute + (settings.pc_clock_utc ? "z" : " "));
  int box = colour::kNone;
  if (settings.tnc_present) box = settings.transmit_enabled ? colour::kRed : colour::kMagenta;
  screen.Box(404, 0, 639, screen.Px().h, box);
}

void StreetBlankStep(Screen& screen, const Settings& settings) {
  if (settings.klynas_street_output) screen.ShowLongMessage("", colour::kNone);
}

namespace {

// Each test overwrites the name before it, so the order is the priority: DX mode together with a
// positive lan_mode shows "MASTER  ".
std::string ModeName(const Settings& s, const ModeFacts& f) {
  std::string name;
  if (s.dx_mode) name = "DXclustr";
  if (s.special_mode) name = "SPECIAL ";
  if (s.lan_mode < 0) name = "SLAVE   ";
  if (s.lan_mode > 0) name = "MASTER  ";
  if (f.nmea_log_open) name = "NMEA LOG";
  if (s.space_format) name = f.space_success ? "SUCCESS " : "SPACE   ";
  if (s.autospace && !f.space_success) name = "AUTO!   ";
  if (!s.altnet_to_address.empty()) name = s.altnet_to_address;
  return name;
}

}  // namespace

std::string ModeText(const Settings& settings, const ModeFacts& facts) {
  if (settings.meteor_scatter) {
    char seconds[8];
    // Seconds within the minute: 3725.9 becomes 3725, then 5, printed as "05".
    const double second = std::fmod(std::floor(facts.clock_s), 60);
    std::snprintf(seconds, sizeof seconds, "%02d", static_cast<int>(std::max(0.0, second)));
    return "MScat Sectr" + common::FormatNumber(facts.mscatter_sector) +
           common::FormatNumber(facts.mscatter_duty_percent) + "% Secs " + seconds;
  }
  const std::string name = ModeName(settings, facts);
  return name.empty() ? name : " Mode is set to  " + name;
}

void ModeTextStep(Screen& screen, const Settings& settings, const ModeFacts& facts) {
  const std::string text = ModeText(settings, facts);
  if (text.empty()) return;
  screen.PrintAt(2, 54, text);
  const double h = screen.Px().h;
  screen.Box(424, h, 622, 2 * h, colour::kYellow);
}

void BandFactorStep(const Settings& settings, PeriodicState& periodic) {
  periodic.band_factor = settings.hf ? 2 : 1;
}

void FadingStep(Settings& settings, PeriodicState& periodic, double now_s) {
  // Fading switched off where no mark was taken (a backup load): the mark is this pass.
  if (!settings.fading && periodic.fading_was_on) periodic.fading_off_mark_s = now_s;
  if (!settings.fading && Elapsed(now_s, periodic.fading_off_mark_s, kFadingBackOn_s))
    settings.fading = true;
  // Stored after the switch back on, so the next switch-off is seen as new and gets a fresh mark.
  periodic.fading_was_on = settings.fading;
}

}  // namespace station
