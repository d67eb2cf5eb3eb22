// The station update step every input path ends in: a new record for the station of an index
// is compared with the stored one, drawn, written into the P-List, and handed to those who
// follow station updates (track history, list pages), in the order they were registered.
#pragma once

#include <vector>

#include "common/fixed_text.h"
#include "station/core/links/station_links.h"
#include "station/core/spine/spine_links.h"

namespace station {

class StationUpdater {
 public:
  // Everything given must outlive the updater.
  StationUpdater(SpineState state, MovementTest& movement, StationDrawer& stations,
                 GpsReader& street_output, const std::vector<StationUpdateListener*>& listeners);

  // Makes `index` the current station and applies `record` to it (nothing when the index is
  // negative or past the tables, or the record is not a station report): redraws its symbol
  // on the map page, merges it into the P-List, tells the listeners, and writes the
  // street-map output.
  void Apply(int index, const common::Record80& record, double now_s);
  // The same for the station that is current already.
  void ApplyToCurrent(const common::Record80& record, double now_s);
  // Apply, then the station's POSITS line is refreshed whatever page is shown (a held-back own
  // update).
  void ApplyAndRefresh(int index, const common::Record80& record, double now_s);

 private:
  void Tell(const StationUpdateEvent& event);

  SpineState state_;
  MovementTest& movement_;
  StationDrawer& stations_;
  GpsReader& street_output_;
  const std::vector<StationUpdateListener*>& listeners_;
};

}  // namespace station
