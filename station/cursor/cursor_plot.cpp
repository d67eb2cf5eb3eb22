// The cursor image, its readout, moving it, and the first-run position prompt.
#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "station/cursor/cursor_math.h"
#include "station/cursor/station_cursor.h"

namespace station {
namespace {

// The 9 x 7 image of a yellow circle of radius 4 drawn at (4, 3).
platform::Capture CursorImage() {
  // Drawn on a scratch framebuffer so that the visible screen is not touched. The circle's centre
  // at (4, 3) is why the image is later put at x - 4, y - 3.
  platform::Framebuffer scratch(350, 1);
  platform::Graphics g(scratch);
  g.Circle(4, 3, 4, colour::kYellow);
  return g.Get(0, 0, 8, 6);
}

constexpr double kReadoutPause_s = 0.15;
constexpr double kRedrawPause_s = 0.1;
constexpr int kReadoutColumns = 16;

}  // namespace

StationCursor::StationCursor(CursorEnv env, Screen& screen, CursorLinks links)
    : env_(env), screen_(screen), links_(links), image_(CursorImage()) {}

double StationCursor::Now() const {
  return screen_.Platform().clock->SecondsSinceMidnight();
}

common::Record80& StationCursor::Entry(int index) {
  return env_.tables.plist[static_cast<std::size_t>(std::clamp(index, 0, kTableTop))];
}

std::string StationCursor::PlotCur() {
  MapView& view = env_.maps.view;
  CursorState& c = env_.cursor;
  const std::string text = CursorPositionText(view.cursor_latitude, view.cursor_longitude);
  // Stored before the early return, so the position text is up to date even in text mode or away
  // from the map.
  c.pending_position = text;
  if (env_.screen.text_mode || !OnMap()) return text;
  platform::Graphics& g = *screen_.Platform().graphics;
  // The old image must be erased at the stored position, before the new one is drawn: the view has
  // moved on already, and an exclusive-or anywhere else would leave two marks instead of none.
  if (c.drawn) g.PutXor(c.x - 4, c.y - 3, image_);
  c.drawn = false;
  ScreenPoint p = CursorPixel(view);
  // Outside the area nothing is drawn and drawn stays false, so the next call erases nothing. The
  // area is tested on the flat position, before the altitude transform; the stored position is the
  // transformed one.
  if (InCursorArea(p, view.vertical_aspect)) {
    if (env_.maps.altitude_view) p = AltitudeTransform(view, p.x, p.y);
    g.PutXor(p.x - 4, p.y - 3, image_);
    c.drawn = true;
    c.x = p.x;
    c.y = p.y;
  }
  // A held key does not spend its time on text: the readout waits for a pause.
  c.readout_due = std::fabs(Now() - env_.loop.last_key_s) <= kReadoutPause_s;
  if (!c.readout_due) Readout(text);
  screen_.Present();
  return text;
}

void StationCursor::Readout(const std::string& text) {
  const std::array<std::string, 3> rows =
      ReadoutRows(env_.maps.view.range, env_.settings.metric, text);
  for (int i = 0; i < 3; ++i) {
    // Padding to the full 16 columns overwrites what is left of a longer earlier text.
    screen_.PrintAt(i + 1, 1, common::PadRight(rows[static_cast<std::size_t>(i)], kReadoutColumns));
  }
  screen_.Box(0, 0, 8 * kReadoutColumns, 3 * RowHeight(), colour::kRed);
}

void StationCursor::RedrawCursorIfDue() {
  // The absolute value covers midnight, when the clock falls back to 0: the large difference then
  // counts as a pause instead of a negative time that holds the readout back. Between 0.1 and 0.15
  // s after a key, PlotCur still finds the readout due and sets the flag again, so the text waits
  // for a later call.
  if (!env_.cursor.readout_due || std::fabs(Now() - env_.loop.last_key_s) <= kRedrawPause_s) {
    return;
  }
  PlotCur();
}

void StationCursor::DrawCursor() {
  // A full redraw has cleared the map: nothing of the old image or ring is left to erase.
  env_.cursor.drawn = false;
  env_.cursor.station_ring_drawn = false;
  PlotCur();
}

void StationCursor::MoveCursor(int dx, int dy) {
  const std::string& name = env_.screen.display_name;
  if (name == "POSITS" || name.rfind("LS", 0) == 0) {
    // On list pages only the sign of dy counts, so steps of 5 and 20 pixels both move the ring one
    // row. A sideways key has dy = 0 and repeats the ring's last step.
    MoveListRing(dy > 0 ? 1 : (dy < 0 ? -1 : env_.pages.ring.step));
    return;
  }
  MoveCursorBy(env_.maps.view, dx, dy);
  PlotCur();
}

void StationCursor::CursorToCentre() {
  MapView& view = env_.maps.view;
  view.cursor_latitude = view.centre_latitude;
  view.cursor_longitude = view.centre_longitude;
  PlotCur();
}

void StationCursor::CursorFollowsPointer(double latitude, double longitude) {
  env_.maps.view.cursor_latitude = latitude;
  env_.maps.view.cursor_longitude = longitude;
  PlotCur();
}

void StationCursor::PlaceCursor() {
  // The questions' screen is no map: the cursor is drawn by the first full redraw.
  env_.cursor.first_run_prompt_pending = true;
  MapView& view = env_.maps.view;
  view.cursor_latitude = view.centre_latitude;
  view.cursor_longitude = view.centre_longitude;
}

void StationCursor::FirstRunPrompt() {
  // The flag is only read here, so the prompt is written again on each call while it is set.
  if (!env_.cursor.first_run_prompt_pending) return;
  const double h = RowHeight();
  const int r = screen_.Rows();
  screen_.PrintAt(3, 52, "Move cursor to your QTH with");
  screen_.PrintAt(4, 52, "(shft)arrows, NumLok off and");
  screen_.PrintAt(5, 52, "(ctrl) PgDn.  Then press I M");
  // Column n starts at pixel 8(n - 1): column 52 starts at 408, and the box at 406 leaves a
  // 2-pixel margin. Rows 3 to 5 reach from 2h to 5h.
  screen_.Box(8 * 51 - 2, 2 * h, 8 * 79 + 2, 5 * h, colour::kGreen);
  const int help_row = r - 6;
  screen_.PrintAt(help_row, 65, "Use F1 for HELP");
  screen_.Box(8 * 64 - 2, h * (help_row - 1), 8 * 79 + 2, h * help_row, colour::kText);
  if (env_.maps.list.default_centre) {
    screen_.PrintAt(r - 5, 3, "Using " + env_.settings.map_list_name);
    screen_.PrintAt(r - 4, 3, "use M C to change");
    screen_.Box(8 * 2 - 2, h * (r - 6), 8 * 26, h * (r - 4), colour::kYellow);
  }
}

}  // namespace station
