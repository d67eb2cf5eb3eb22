// What the map drawing calls in other parts of the station, one small interface per concern.
// The application hands StationMaps one object for each; parts not built yet are stand-ins
// (see each interface).
#pragma once

#include <string>

#include "station/core/links/station_links.h"

namespace station {

// The stations drawn over the map lines (the symbols part).
class MapStations {
 public:
  virtual ~MapStations() = default;
  // Every station, 0 to the last used.
  virtual void DrawAllStations() = 0;
  // A symbol character at a pixel position in a colour, course 0 (map labels that begin
  // with "$").
  virtual void DrawSymbolAt(char symbol, int colour, double x, double y) = 0;
};

// The layers other parts draw over a finished map, in the order of the redraw sequence. Until
// a part is built its layer is simply not drawn; the keys that would use it say so.
class MapLayers {
 public:
  virtual ~MapLayers() = default;
  // The map-list overlay: centre marks of maps of similar scale, map borders and overlaps.
  virtual void DrawOverlay() = 0;
  // The cursor at the view's cursor position.
  virtual void DrawCursor() = 0;
  // The DF signal-strength plot, when one is active.
  virtual void DrawDfPlot() = 0;
  // With a hooked station: the find under the cursor.
  virtual void HookedFind() = 0;
  // The first-run position prompt.
  virtual void FirstRunPrompt() = 0;
  // The display of an active station-type filter.
  virtual void TypeFilterDisplay() = 0;
  // The command line on the bottom row.
  virtual void CommandLine() = 0;
};

// The PLOTS menu of MAP COMMANDS.
class PlotsMenu {
 public:
  virtual ~PlotsMenu() = default;
  virtual void ShowPlotsMenu() = 0;
};

// The track history memory (the legend shows half of the entries in use as a percentage).
class TrackMemory {
 public:
  virtual ~TrackMemory() = default;
  virtual double EntriesUsed() = 0;
};

}  // namespace station
