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

}  // namespace station
