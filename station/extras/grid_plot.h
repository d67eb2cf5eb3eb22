// The grid-square plot (PLOTS "GridSq", and the own locator at TNC initialisation): the grid
// lines over the map in colour 1 and, at row 4, " Grid-SQ " with the locator of the cursor.
//
// With the view's range at 600 or above the lines are the field boundaries (every 20 degrees
// of longitude, 10 of latitude), below it the square boundaries (2 and 1 degrees). Lines are
// drawn outwards from the view centre until both sides have left the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/display/graphics.h"
#include "station/core/screen/screen.h"
#include "station/maps/map_view.h"

namespace station {

inline constexpr int kGridLineColour = 1;
inline constexpr int kGridReadoutColour = 10;
inline constexpr double kFieldRangeFrom = 600;

struct GridLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const GridLine&) const = default;
};

// The lines of the view: the vertical ones first, each pair outwards from the centre.
std::vector<GridLine> GridPlotLines(const MapView& view);

// Draws the lines and the readout of the cursor's locator; returns the locator.
std::string PlotGridSquares(Screen& screen, platform::Graphics& graphics, const MapView& view);

}  // namespace station
