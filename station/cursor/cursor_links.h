// What the cursor's station commands call in parts built above it: the object and position
// editor, and the grid-square plot over the map.
#pragma once

#include <string>

#include "station/core/links/command_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/settings.h"

namespace station {

// The editor of a station's record (the station options' Edit, Insert on the hooked station).
class StationEditor {
 public:
  virtual ~StationEditor() = default;
  // Edits P-List entry `index`; a non-empty `pending_position` goes into columns 26-43.
  virtual void EditStation(int index, const std::string& pending_position) = 0;
};

// The grid-square plot over the map (a find by grid square ends with it).
class CursorGridPlot {
 public:
  virtual ~CursorGridPlot() = default;
  virtual void PlotGridSquares() = 0;
};

// The selected station's NMEA sentences, until the second-port output is built: nothing
// without the other-device flag (nothing is sent then either), and a one-time notice with it.
class SelectedStationStandIn final : public SelectedStationOutput {
 public:
  SelectedStationStandIn(Screen& screen, const Settings& settings)
      : screen_(screen), settings_(settings) {}
  void SendSelectedStationNmea(int index) override {
    if (index < 0 || !settings_.other_device || told_) return;
    told_ = true;
    screen_.ShowStatusWarning(" The selected-station NMEA output is not built yet", colour::kRed);
  }

 private:
  Screen& screen_;
  const Settings& settings_;
  bool told_ = false;
};

}  // namespace station
