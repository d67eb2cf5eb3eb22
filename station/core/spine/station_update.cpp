#include "station/core/spine/station_update.h"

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

void MergeStationRecord(common::Record80& stored, const common::Record80& incoming,
                        bool master_or_slave) {
  const char type = stored.At(18);
  if (master_or_slave && (type == '+' || type == '_')) return;
  // The old program also trimmed trailing blanks here unless column 10 was "%"; in a record
  // that is always 80 columns wide that makes no difference.
  const char operator_flag = stored.At(10);
  stored = incoming;
  stored.PutChar(10, operator_flag);
}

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
  MergeStationRecord(state.tables.plist[static_cast<size_t>(i)], record,
                     state.settings.lan_mode != 0);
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
