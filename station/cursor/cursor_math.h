// The arithmetic of the map cursor and the station commands, free of the screen: the cursor's
// pixel and position text, its readout, moving it, the station under it, stepping through the
// stations on screen, the auto-track test, fitting all stations, the range a symbol needs and
// the entry under the list ring.
#pragma once

#include <array>
#include <string>

#include "station/maps/map_view.h"
#include "station/tables/tables_data.h"

namespace station {

// The cursor's pixel position, kept in floating point (the projection without its clamp).
ScreenPoint CursorPixel(const MapView& view);
// The area the cursor image is drawn in: 4 < x < 635 and 3 < y < 343 x the vertical aspect.
bool InCursorArea(const ScreenPoint& p, double vertical_aspect);
// The 18-character position text of a point; longitudes above 180 west are shown east.
std::string CursorPositionText(double latitude, double longitude);
// The three readout rows: the range (metric or nautical), latitude, longitude.
std::array<std::string, 3> ReadoutRows(double range, bool metric, const std::string& text);
// Moves the cursor by pixels (dx > 0 east, dy > 0 south), one divisor for both directions.
void MoveCursorBy(MapView& view, double dx, double dy);

// The last P-List entry (from the last used down to 0) within 0.0008 x range degrees of the
// cursor in latitude and longitude; -1 when there is none.
int StationUnderCursor(const Tables& tables, const MapView& view);

// The entry's position lies in the on-screen window of the view.
bool OnScreen(const Tables& tables, const MapView& view, int index);
struct StepResult {
  int index = 0;
  bool off_screen = false;
};
// From the current station: "." ">" "+" the next entry, "," "<" "-" the previous one, wrapping
// round the used entries; "." ">" "," "<" go on past entries off the screen, "+" and "-" stop
// at the next entry and say when it is off the screen.
StepResult StepStation(const Tables& tables, const MapView& view, int current, char key);

// The auto-track test for a station at (latitude, longitude): moves the view centre so that a
// station leaving the window lands 0.8 of the window from the centre. True when it moved.
bool AutoTrackMove(MapView& view, double latitude, double longitude);

// Centre and range that show every placed station (entries 1 to the last used); false (view
// unchanged) with fewer than two entries.
bool FitAllStations(const Tables& tables, MapView& view);

// The range band the map-scale symbols need: c 1024, i 512-1024, q 128-512, others 8-64.
double RangeForSymbol(double range, char symbol);

// The entry under the list ring at pixel y; -1 when its row is not an entry row (6 to 22).
int RingEntry(double ring_y, double row_height, int page_start);

}  // namespace station
