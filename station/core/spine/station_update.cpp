#include "station/core/spine/station_update.h"

#include "station/tables/station_tables.h"

namespace station {
namespace {

// Records that carry "%" or "&" in columns 18-43 are not station reports to apply.
bool IsNotAReport(const common::Record80& record) {
  for (long col = 18; col <= 43; ++col) {
    const char c = record.At(col);
    if (c == '%' || c == '&') return true;
  }
  return false;
}

}  // namespace

void StationUpdateStep(StationState& state, const StationHooks& hooks, double now_s) {
  LoopState& loop = state.loop;
  const int i = loop.current_index;
  loop.updated = false;
  if (i < 0 || i > static_cast<int>(state.tables.plist.size()) - 1) return;
  const common::Record80 record = loop.work_record;
  if (IsNotAReport(record)) return;

  const bool moved = hooks.position_changed(i, record);
  const ScreenState& screen = state.screen;
  if ((screen.display_name == "MAP" || screen.second_page) && !screen.text_mode) {
    hooks.erase_station_symbol(i);
    hooks.draw_station_symbol(i, record);
  }
  // Callsign and the text from column 11 are written over the stored entry, column 10 kept;
  // a shorter new text leaves the stored tail beyond it, as operators have always seen it.
  if (MergeRecord(state.tables, i, record, state.settings.lan_mode != 0)) hooks.record_stored(i);
  if (moved) hooks.track_history_append(record);
  if (screen.display_name == "POSITS" || screen.second_page) hooks.refresh_posits_line(i);
  if (state.settings.klynas_street_output) {
    hooks.street_output();
    loop.last_second_port_poll_s = now_s;
  }
}

void ApplyStationUpdate(StationState& state, const StationHooks& hooks, int index,
                        const common::Record80& record, double now_s) {
  state.loop.last_index = state.loop.current_index;
  state.loop.current_index = index;
  state.loop.work_record = record;
  StationUpdateStep(state, hooks, now_s);
}

}  // namespace station
