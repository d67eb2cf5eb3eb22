// The two joins between the cursor and editor and the parts built above them: an accepted
// edit goes through the main loop's station update step (then the auto-track test), and a find
// by grid square ends with the grid-square plot.
#pragma once

#include "platform/app/platform.h"
#include "station/core/spine/main_loop.h"
#include "station/cursor/station_cursor.h"
#include "station/extras/grid_plot.h"
#include "station/maps/map_view.h"
#include "station/objects/object_editor.h"

namespace station::app {

class UpdateStepApplier final : public EditApplier {
 public:
  UpdateStepApplier(MainLoop& loop, StationCursor& cursor, MapDrawer& maps, platform::Clock& clock)
      : loop_(loop), cursor_(cursor), maps_(maps), clock_(clock) {}
  void ApplyEdit(int index, const common::Record80& record) override {
    loop_.Updater().Apply(index, record, clock_.SecondsSinceMidnight());
    if (cursor_.AutoTrack(index, false)) maps_.DrawMap();
  }

 private:
  MainLoop& loop_;
  StationCursor& cursor_;
  MapDrawer& maps_;
  platform::Clock& clock_;
};

class GridPlotOverMap final : public CursorGridPlot {
 public:
  GridPlotOverMap(Screen& screen, platform::Graphics& graphics, const MapView& view)
      : screen_(screen), graphics_(graphics), view_(view) {}
  void PlotGridSquares() override { station::PlotGridSquares(screen_, graphics_, view_); }

 private:
  Screen& screen_;
  platform::Graphics& graphics_;
  const MapView& view_;
};

}  // namespace station::app
