// The DF and PHG plots of the PLOTS menu, drawn with the stations over the map: the PHG range
// circle of every station ("PwrHtGn"), the signal-strength discs of the DFS reports by level
// ("DF" all levels, "Heard" 1-9, "NotHrd" 0), and the fade method's bisectors ("FadeDF").
//
//   "N0CALL ... \DFS5230/       /"   a DFS report of strength 5: a filled disc in colour 11
//   "(AB1)1 ..." and "(AB1)1-2 ..."  fade readings of one fox: line, midpoint, bisector
#pragma once

#include "platform/display/graphics.h"
#include "station/core/screen/screen.h"
#include "station/maps/map_state.h"
#include "station/maps/station_maps.h"
#include "station/symbols/drw_unit.h"
#include "station/tables/tables_data.h"

namespace station {

class DfPlots {
 public:
  // All must outlive the plots.
  DfPlots(platform::Graphics& graphics, Screen& screen, MapState& maps, Tables& tables,
          StationRenderer& renderer, StationMaps& redraw);

  // The PLOTS entries: each redraws the stations over the map without clearing it.
  void ShowPhgCircles();
  void ShowStrength(StrengthPlot which);
  void ShowFade();

  // The redraw sequence's DF plot step: the active strength rounds and fade lines.
  void DrawActivePlots();
  // What the station drawing hands over for each station while a plot is on.
  void PlotStation(const PhgPlotRequest& request);

 private:
  void StationsOnlyRedraw();
  void StrengthRounds(StrengthPlot which);
  void FadeLines();
  void PhgCircle(const PhgPlotRequest& r);
  void StrengthDisc(const PhgPlotRequest& r);
  void FilledDisc(double cx, double cy, double radius, int colour);

  platform::Graphics& graphics_;
  Screen& screen_;
  MapState& maps_;
  Tables& tables_;
  StationRenderer& renderer_;
  StationMaps& redraw_;
  int phg_plot_kind_ = 0;  // 1 while PwrHtGn draws, 2 while strength rounds draw
};

}  // namespace station
