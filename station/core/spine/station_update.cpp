#include "station/core/spine/station_update.h"

#include "station/tables/station_tables.h"

namespace station {

StationUpdater::StationUpdater(SpineState state, MovementTest& movement, StationDrawer& stations,
                               GpsReader& street_output,
                               const std::vector<StationUpdateListener*>& listeners)
    : state_(state),
      movement_(movement),
      stations_(stations),
      street_output_(street_output),
      listeners_(listeners) {}

void StationUpdater::Tell(const StationUpdateEvent& event) {
  for (StationUpdateListener* listener : listeners_) listener->StationUpdated(event);
}

void StationUpdater::Apply(int index, const common::Record80& record, double now_s) {
  state_.loop.last_index = state_.loop.current_index;
  state_.loop.current_index = index;
  ApplyToCurrent(record, now_s);
}

void StationUpdater::ApplyToCurrent(const common::Record80& record, double now_s) {
  LoopState& loop = state_.loop;
  const int i = loop.current_index;
  loop.updated = false;
  if (i < 0 || i > static_cast<int>(state_.tables.plist.size()) - 1) return;
  // Records that carry "%" or "&" in columns 18-43 are not station reports to apply.
  if (HasPositionGuard(record)) return;

  const bool moved = movement_.Moved(i, record);
  const ScreenState& screen = state_.screen;
  // With a second page the map keeps page 1 while a page drawn on page 0 (a list page, VIEW)
  // is shown; drawing then would land on the shown page, so the station is drawn only while
  // the map's page is on screen.
  const bool map_page_shown = screen.second_page && screen.visible_page == 1;
  if ((screen.display_name == "MAP" || map_page_shown) && !screen.text_mode) {
    stations_.EraseStation(i);
    stations_.DrawUpdatedStation(i, record);
  }
  // Callsign and the text from column 11 are written over the stored entry, column 10 kept;
  // a shorter new text leaves the stored tail beyond it, as operators have always seen it.
  const bool stored = MergeRecord(state_.tables, i, record, state_.settings.lan_mode != 0);
  const bool posits_shown = screen.display_name == "POSITS" || screen.second_page;
  Tell({i, record, moved, stored, posits_shown});
  if (state_.settings.klynas_street_output) {
    street_output_.StreetOutput();
    loop.last_second_port_poll_s = now_s;
  }
}

void StationUpdater::ApplyAndRefresh(int index, const common::Record80& record, double now_s) {
  Apply(index, record, now_s);
  const int i = state_.loop.current_index;
  if (i >= 0) Tell({i, record, false, false, true});
}

}  // namespace station
