// The station display, the find under the cursor, centring, stepping, the tracked station,
// auto-track and fitting all stations.
#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "station/cursor/cursor_math.h"
#include "station/cursor/station_cursor.h"
#include "station/symbols/unit_rules.h"

namespace station {
namespace {

constexpr double kStationRingRadius = 20;
constexpr double kTrackedRange = 32;

}  // namespace

// Moves the station ring to the cursor's present pixel, so PlotCur has to run first. The old ring
// is erased at the remembered ring_x and ring_y, because c.x and c.y may already belong to the
// next station.
void StationCursor::StationRing(int colour) {
  CursorState& c = env_.cursor;
  platform::Graphics& g = *screen_.Platform().graphics;
  if (c.station_ring_drawn) g.Circle(c.ring_x, c.ring_y, kStationRingRadius, 0);
  // Cleared before the early return, so that a ring already erased is not erased again on the next
  // call.
  c.station_ring_drawn = false;
  if (!OnMap() || !c.drawn) return;
  g.Circle(c.x, c.y, kStationRingRadius, colour);
  c.station_ring_drawn = true;
  c.ring_x = c.x;
  c.ring_y = c.y;
}

// Fills in the beacon text and the path for `call`, which must be the nine-character padded form,
// since it is compared with Mid(1, 9). The callers print row r - 3 first: their label takes
// columns 1 to 8 and the call 9 to 17, and this method then writes into column 8 and from column
// 18 on. current_latest becomes -1 when the call is not in LATEST.
void StationCursor::BeaconRows(const std::string& call, int colour) {
  const Tables& t = env_.tables;
  const int r = screen_.Rows();
  int latest = -1;
  for (int j = 0; j <= std::min(t.latest_count, kMaxEntries); ++j) {
    if (t.latest[static_cast<std::size_t>(j)].Mid(1, 9) == call) {
      latest = j;
      break;
    }
  }
  env_.cursor.current_latest = latest;
  if (latest < 0) {
    screen_.BlankRow(r - 1);
  } else {
    const auto j = static_cast<std::size_t>(latest);
    screen_.PrintAt(r - 1, 1, " Bcn:" + common::PadRight(t.latest[j].From(18), 74));
    if (!env_.settings.dx_mode) {
      const std::string_view path = t.paths[j].View();
      const std::size_t gt = path.find('>');
      // Both cases write 36 columns, so a longer path from the station shown before leaves no
      // remains.
      screen_.PrintAt(r - 3, 18,
                      gt == std::string_view::npos ? std::string(36, ' ')
                                                   : common::PadRight(path.substr(gt, 36), 36));
      screen_.PrintAt(r - 3, 8, std::string(1, path[0]));
    }
  }
  const double h = RowHeight();
  // The box spans the three text rows r - 3 to r - 1.
  screen_.Box(0, h * (r - 4), 639, h * (r - 1) - 1, colour);
}

void StationCursor::ShowStation(int index) {
  if (index < 0 || index > std::min(env_.tables.p_count, kMaxEntries)) return;
  const common::Record80& e = Entry(index);
  MapView& view = env_.maps.view;
  const double lat = RecordLatitude(e);
  const double lon = RecordLongitude(e);
  // A position of 0/0 counts as none, and the cursor then goes to the view centre.
  const bool placed = !(lat == 0 && lon == 0);
  view.cursor_latitude = placed ? lat : view.centre_latitude;
  view.cursor_longitude = placed ? lon : view.centre_longitude;
  // Must follow the new cursor position and precede StationRing, which draws around the plotted
  // cursor.
  PlotCur();
  const bool hooked = env_.tables.kept.hooked_station == index;
  int c = hooked ? colour::kYellow : colour::kGreen;
  // Column 44 holds the symbol: nine characters of call, 16 of flag and times and 18 of position
  // come before it. These two symbols take colour 9 even when the station is hooked.
  if (e.At(44) == '_' || e.At(44) == 'W') c = 9;
  const int r = screen_.Rows();
  const std::string call(e.Mid(1, 9));
  screen_.PrintAt(r - 3, 1,
                  std::string(hooked ? " Hooked " : " Cursr@ ") + call + std::string(24, ' '));
  StationRing(c);
  screen_.PrintAt(r - 2, 1, " Pos:" + common::PadRight(e.From(18), 75));
  BeaconRows(call, c);
  if (hooked) {
    screen_.PrintAt(r, 1, kHookedLine);
    const double h = RowHeight();
    screen_.Box(0, h * (r - 1), 8.0 * std::string_view(kHookedLine).size(), h * r - 1,
                colour::kYellow);
  } else {
    screen_.BlankRow(r);
  }
  screen_.Present();
}

void StationCursor::FindUnderCursor() {
  Tables& t = env_.tables;
  const int i = StationUnderCursor(t, env_.maps.view);
  if (i < 0) {
    const int r = screen_.Rows();
    screen_.PrintAt(r - 3, 1, "Nothing found...");
    const double h = RowHeight();
    screen_.Box(0, h * (r - 4), 639, h * (r - 3) - 1, colour::kGreen);
    t.kept.hooked_station = -1;
    screen_.BlankRow(r);
    return;
  }
  t.kept.current_station = i;
  // A second find on the same station releases it. Going from station 5 to station 8 moves the
  // hook in one step and leaves the alarm fields alone; the release clears them too.
  if (t.kept.hooked_station != i) {
    t.kept.hooked_station = i;
  } else {
    t.kept.hooked_station = -1;
    t.kept.alarm_station = -1;
    env_.cursor.alarm_centred = false;
  }
  // Comes after the hook has changed, because ShowStation picks its label, colour and bottom row
  // from hooked_station.
  ShowStation(i);
}

// Works on current_station and takes last_key as a silent argument: with "G" the view stays and
// just the cursor and the display move, otherwise the map is redrawn around the station. Callers
// that need the redraw must make sure last_key is not "G".
void StationCursor::CentreOnCurrent() {
  const int i = env_.tables.kept.current_station;
  if (i < 0) return;
  const common::Record80& e = Entry(i);
  MapView& view = env_.maps.view;
  const double lat = RecordLatitude(e);
  const double lon = RecordLongitude(e);
  if (lat != 0 && lon != 0) {
    view.cursor_latitude = lat;
    view.cursor_longitude = lon;
  }
  if (env_.loop.last_key != "G") {
    view.centre_latitude = view.cursor_latitude;
    view.centre_longitude = view.cursor_longitude;
    links_.maps.DrawMap();
    // The redraw put the cursor back at the centre, which is the station now.
  }
  ShowStation(i);
}

void StationCursor::CentreOnStation(int index) {
  // CentreOnCurrent rejects negative indexes but has no upper check, so the range is tested here.
  if (index < 0 || index > std::min(env_.tables.p_count, kMaxEntries)) return;
  env_.tables.kept.current_station = index;
  CentreOnCurrent();
}

void StationCursor::StepStation(char key) {
  Tables& t = env_.tables;
  const StepResult step =
      station::StepStation(t, env_.maps.view, std::max(t.kept.current_station, 0), key);
  t.kept.current_station = step.index;
  links_.nmea.SendSelectedStationNmea(step.index);
  ShowStation(step.index);
  if (!step.off_screen) return;
  const int r = screen_.Rows();
  // Printed after ShowStation, which writes or blanks the same bottom row.
  screen_.PrintAt(r, 1, kOffScreenLine);
  const double h = RowHeight();
  screen_.Box(0, h * (r - 1), 639, h * r - 1, colour::kYellow);
}

void StationCursor::GoToTracked() {
  Tables& t = env_.tables;
  int tracked = -1;
  for (int i = 0; i <= std::min(t.p_count, kMaxEntries); ++i) {
    // There is no break, so the highest entry flagged 'T' wins.
    if (Entry(i).At(10) == 'T') tracked = i;
  }
  if (tracked < 0) {
    screen_.ShowStatusWarning(" No station is tracked (Track in the station options)",
                              colour::kYellow);
    return;
  }
  t.kept.current_station = tracked;
  // From another page the map has to be drawn, and a "G" left in last_key would make
  // CentreOnCurrent skip that.
  if (!OnMap()) env_.loop.last_key.clear();
  // Zooms in to 32 at most: 256 becomes 32, while 8 stays 8.
  env_.maps.view.range = std::min(env_.maps.view.range, kTrackedRange);
  CentreOnCurrent();
}

void StationCursor::FitAllStations() {
  if (!station::FitAllStations(env_.tables, env_.maps.view)) return;
  links_.maps.DrawMap();
}

bool StationCursor::AutoTrack(int index, bool force) {
  if (index < 0 || index > std::min(env_.tables.p_count, kMaxEntries)) return false;
  const common::Record80& e = Entry(index);
  if (e.At(10) != 'T' && !force) return false;
  // AutoTrackMove changes the view itself and reports whether it did. The NMEA output after it
  // goes out in both cases, and for the current station, which need not be `index`.
  const bool moved = AutoTrackMove(env_.maps.view, RecordLatitude(e), RecordLongitude(e));
  links_.nmea.SendSelectedStationNmea(env_.tables.kept.current_station);
  return moved;
}

void StationCursor::StationUpdated(const StationUpdateEvent& event) {
  if (!event.moved || !OnMap() || env_.screen.text_mode) return;
  if (!AutoTrack(event.index, false)) return;
  links_.maps.DrawMap();
  screen_.ShowLongMessage("   AUTO-TRACK MODE IS ON", colour::kYellow);
}

void StationCursor::LeftMap() {
  env_.tables.kept.hooked_station = -1;
  // A map kept on the second page keeps its cursor image; a cleared one has none left.
  if (env_.maps.map_on_second_page) return;
  // With these flags left set, the next StationRing would erase a circle at a place where the new
  // screen has none.
  env_.cursor.station_ring_drawn = false;
  env_.cursor.drawn = false;
}

}  // namespace station
