/*
 * Computes the cursor's pixel position and texts, finds and steps through stations, and works out
 * new centres and ranges, from the tables and view it is handed. Nothing is drawn and no state is
 * kept between calls: functions that move something write into the caller's view, the others only
 * return a result. Longitude counts positive to the west throughout, so moving east lowers it.
 * Station positions are read from the P-List records, with indexes held inside the table.
 */
#include "station/cursor/cursor_math.h"

#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/decode/grid_square.h"
#include "station/symbols/unit_rules.h"

namespace station {
namespace {

const common::Record80& At(const Tables& t, int i) {
  return t.plist[static_cast<std::size_t>(std::clamp(i, 0, kTableTop))];
}

// The count is used as the index of the last entry, not as one past it, so loops over the entries
// include it.
int LastUsed(const Tables& t) {
  return std::clamp(t.p_count, 0, kMaxEntries);
}

bool IsNext(char key) {
  return key == '.' || key == '>' || key == '+';
}

double Sign(double v) {
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace

// A cursor at the view centre gives x = 320, the middle of the 640-pixel plane. East of the centre
// the longitude is smaller, the difference positive and x larger.
ScreenPoint CursorPixel(const MapView& v) {
  return {
      (v.centre_longitude - v.cursor_longitude) * v.pixels_per_degree * v.horizontal_factor + 320,
      (v.centre_latitude - v.cursor_latitude) * v.pixels_per_degree * v.vertical_aspect +
          v.screen_centre_y};
}

bool InCursorArea(const ScreenPoint& p, double vertical_aspect) {
  return p.x > 4 && p.x < 635 && p.y > 3 && p.y < 343 * vertical_aspect;
}

std::string CursorPositionText(double latitude, double longitude) {
  // 190 west becomes -170, which is 170 east.
  return FormatPositionText(latitude, longitude > 180 ? longitude - 360 : longitude);
}

std::array<std::string, 3> ReadoutRows(double range, bool metric, const std::string& text) {
  double distance = range;
  // Metric ranges above 4 are cut to whole numbers: 8 gives 15.0004 and shows 15. Up to 4 the
  // range is simply doubled, so 0.5 shows 1 and not 0.
  if (metric) distance = range > 4 ? std::floor(range * 1.875048) : range * 2;
  // Padding to 18 characters keeps the substr calls below from starting past the end of a short
  // text, which would throw.
  const std::string t = common::PadRight(text, 18);
  return {" Rng" + common::PadLeft(common::FormatListItem(distance), 4) +
              (metric ? " Kmetrs " : " Nmiles "),
          " Lat  " + t.substr(0, 2) + " " + t.substr(2, 6),
          " Lon " + t.substr(9, 3) + " " + t.substr(12, 6)};
}

void MoveCursorBy(MapView& view, double dx, double dy) {
  const double divisor = view.pixels_per_degree * view.vertical_aspect;
  // Written as a negated test so that a NaN divisor is refused as well as zero; the cursor then
  // stays where it was.
  if (!(divisor > 0)) return;
  view.cursor_latitude -= dy / divisor;
  view.cursor_longitude -= dx / divisor;
}

int StationUnderCursor(const Tables& tables, const MapView& view) {
  const double window = 0.0008 * view.range;
  // Searching downwards makes the highest index win where several stations share a place. At range
  // 128 the window is about 0.1 degree.
  for (int i = LastUsed(tables); i >= 0; --i) {
    const common::Record80& e = At(tables, i);
    if (std::fabs(RecordLatitude(e) - view.cursor_latitude) < window &&
        std::fabs(RecordLongitude(e) - view.cursor_longitude) < window) {
      return i;
    }
  }
  return -1;
}

bool OnScreen(const Tables& tables, const MapView& view, int index) {
  const common::Record80& e = At(tables, index);
  return std::fabs(view.centre_longitude - RecordLongitude(e)) <= view.range / 38 &&
         std::fabs(view.centre_latitude - RecordLatitude(e)) <= view.range / 60;
}

StepResult StepStation(const Tables& tables, const MapView& view, int current, char key) {
  const int last = LastUsed(tables);
  const int move = IsNext(key) ? 1 : -1;
  const bool skip_off_screen = key != '+' && key != '-';
  int i = current + move;
  // One full round at most, ending with the current entry itself. With last = 2 and current = 0,
  // "." tries 1, 2 and 0; if none is on screen, i is back at 1, and that neighbour is returned as
  // off screen.
  for (int n = 0; n <= last; ++n) {
    if (i > last) i = 0;
    if (i < 0) i = last;
    if (OnScreen(tables, view, i)) return {i, false};
    if (!skip_off_screen) return {i, true};
    i += move;
  }
  if (i > last) i = 0;
  if (i < 0) i = last;
  return {i, true};
}

bool AutoTrackMove(MapView& view, double latitude, double longitude) {
  const double cos_lat = view.cos_latitude != 0 ? view.cos_latitude : 1;
  // With range 75 and a cosine of 1 the window is 1 degree of longitude and 0.7 of latitude either
  // side of the centre.
  const double b = view.range / (75 * cos_lat);
  const double d = 0.7 * view.range / 75;
  const double dlon = view.centre_longitude - longitude;
  if (std::fabs(dlon) > b) {
    // The centre jumps past the station, leaving room ahead of it. With b = 1, centre 80 and a
    // station at 81.5 west, the new centre is 82.3. Longitude is settled first; a latitude move
    // waits for the next call.
    view.centre_longitude = longitude - 0.8 * b * Sign(dlon);
    return true;
  }
  const double dlat = view.centre_latitude - latitude;
  if (std::fabs(dlat) > d) {
    view.centre_latitude = latitude - 0.8 * d * Sign(dlat);
    return true;
  }
  return false;
}

bool FitAllStations(const Tables& tables, MapView& view) {
  const int last = LastUsed(tables);
  if (last < 2) return false;
  double min_lat = 90, min_lon = 180, max_lat = -90, max_lon = -180;
  for (int i = 1; i <= last; ++i) {
    const double lat = RecordLatitude(At(tables, i));
    const double lon = RecordLongitude(At(tables, i));
    // A zero in either coordinate marks an entry without a position; counting it would stretch the
    // fit towards zero.
    if (lat == 0 || lon == 0) continue;
    min_lat = std::min(min_lat, lat);
    max_lat = std::max(max_lat, lat);
    min_lon = std::min(min_lon, lon);
    max_lon = std::max(max_lon, lon);
  }
  if (max_lat < min_lat) return false;  // no entry has a position
  const double b = std::fabs(max_lat - min_lat) / 2;
  const double e = std::fabs(max_lon - min_lon) / 2;
  // The wider span decides, then the range becomes the next power of two strictly above d. Half
  // spans of 2 degrees latitude and 1 longitude give d = 121 and range 128; a single placed
  // station gives d = 1 and range 2.
  const double d = 1.3 * b >= e ? 1 + 60 * b : 36 * e + 1;
  view.range = std::pow(2.0, std::floor(std::log2(d)) + 1);
  view.centre_latitude = min_lat + b;
  view.centre_longitude = min_lon + e;
  return true;
}

double RangeForSymbol(double range, char symbol) {
  double low = 8, high = 64;
  if (symbol == 'c') {
    low = high = 1024;
  } else if (symbol == 'i') {
    low = 512;
    high = 1024;
  } else if (symbol == 'q') {
    low = 128;
    high = 512;
  }
  return std::clamp(range, low, high);
}

int RingEntry(double ring_y, double row_height, int page_start) {
  if (!(row_height > 0)) return -1;
  // With rows of 14 pixels and page_start 0, y = 80 gives floor(19 / 14) = 1, so entry 0, which
  // stands on row 6.
  const int entry =
      page_start - 1 + static_cast<int>(std::floor((ring_y - 4.5 * row_height + 2) / row_height));
  const int row = entry - page_start + 6;
  return row >= 6 && row <= 22 ? entry : -1;
}

}  // namespace station
