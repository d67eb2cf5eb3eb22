#include "station/core/spine/periodic_steps.h"

#include <cmath>

#include "station/core/spine/main_loop.h"

namespace station {

void ReseedStep(platform::Random& random, double now_s) {
  random.Reseed(now_s);
}

void QuietChannelStep(LoopState& loop, double now_s) {
  if (now_s - loop.last_received_s > kQuietChannel_s) loop.nmea_fix_taken = false;
}

int NetconStep(PeriodicState& periodic, const Tables& tables, double now_s) {
  if (periodic.netcon_index == 0) return -1;
  if (now_s - periodic.netcon_mark_s <= periodic.netcon_period_s) return -1;
  periodic.netcon_mark_s = now_s;
  periodic.netcon_index += 1;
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

void BandFactorStep(const Settings& settings, PeriodicState& periodic) {
  periodic.band_factor = settings.hf ? 2 : 1;
}

void FadingStep(Settings& settings, PeriodicState& periodic, double now_s) {
  // Fading switched off where no mark was taken (a backup load): the mark is this pass.
  if (!settings.fading && periodic.fading_was_on) periodic.fading_off_mark_s = now_s;
  if (!settings.fading && Elapsed(now_s, periodic.fading_off_mark_s, kFadingBackOn_s))
    settings.fading = true;
  periodic.fading_was_on = settings.fading;
}

}  // namespace station
