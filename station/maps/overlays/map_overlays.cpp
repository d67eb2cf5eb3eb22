/*
 * Draws extra layers over a map that is already on the screen, working in pixels from the map
 * list, the CAP table and the view state. The map size and the two border flags live in the shared
 * MapState, so the redraw sequence and the F3 and F4 keys act on the same values, and
 * DrawMapListOverlay brings the size back into range. The CAP table is read on first use and then
 * kept. The commands present the screen themselves, while DrawMapListOverlay leaves that to its
 * caller.
 */
#include "station/maps/overlays/map_overlays.h"

#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/symbols/unit_rules.h"

namespace station {
namespace {

constexpr int kYellow = 14;
constexpr int kWhite = 15;
constexpr int kBlack = 0;
constexpr int kLightBlue = 9;
constexpr int kLightGrey = 7;
constexpr int kDarkGrey = 8;
constexpr int kGridColour = 13;
constexpr double kFilledBelowRange = 4096;
constexpr double kRangeUnitsPerDegree = 51;
constexpr double kPixelsPerDegreeTimesRange = 10000;
constexpr std::uint16_t kSolid = 0xFFFF;
constexpr std::uint16_t kDotted = 4369;  // every fourth pixel
constexpr std::uint16_t kDash255 = 255;
constexpr double kGridStep_deg = 0.125;
constexpr int kMaxGridSteps = 2880;  // half a turn each way: a view near a pole ends too
constexpr double kGridLinesUpToRange = 64;
constexpr double kDottedUpToRange = 16;
constexpr double kStatuteMilesPerNm = 1.1508;
constexpr double kKmPerMile = 1.609;

}  // namespace

MapOverlays::MapOverlays(platform::Platform& platform, OverlayEnv env, Screen& screen,
                         StationMaps& maps)
    : platform_(platform), env_(env), screen_(screen), maps_(maps) {}

// ---- Map-list overlay --------------------------------------------------------------------

void MapOverlays::DrawMapListOverlay() {
  MapState& maps = env_.maps;
  const int last = std::clamp(maps.list.last_index, 0, kMapListEntries);
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires: a view range of 1/32 gives 0.5 for both.
  if (maps.border_display) {
    // The map size stays within half a range and the view range.
    maps.view.map_size = std::clamp(maps.view.map_size, 0.5, std::max(0.5, maps.view.range));
  }
  // Filled boxes go down first for the whole list, so the second pass puts outlines, marks and
  // names on top. In a single pass a later fill would cover earlier outlines.
  if (maps.overlap_display) {
    for (int i = 1; i <= last; ++i) MapBrdrs(maps.list.entries[static_cast<std::size_t>(i)], true);
  }
  for (int i = 1; i <= last; ++i) MapBrdrs(maps.list.entries[static_cast<std::size_t>(i)], false);
  if (maps.border_display) BorderCaption();
}

void MapOverlays::Cross(double x, double y, int colour) {
  platform::Graphics& g = *platform_.graphics;
  g.Line(x - 3, y, x + 3, y, colour);
  g.Line(x, y - 3, x, y + 3, colour);
}

// A cross marks maps within a factor of two of the view range, both bounds excluded: at range 32 a
// map of 24 gets a white cross, one of 60 a yellow one, and 16 or 64 none. Only maps larger than
// the map size get a border.
void MapOverlays::MapBrdrs(const MapListEntry& entry, bool overlap_pass) {
  const MapState& maps = env_.maps;
  const MapView& view = maps.view;
  const double rm = entry.range;
  const double r = view.range;
  const ScreenPoint p = maps_.Place(Xval(view, entry.longitude), Yval(view, entry.latitude));
  if (r / 2 < rm && rm < 2 * r) Cross(p.x, p.y, rm >= r ? kYellow : kWhite);
  if (!maps.border_display || !(rm > view.map_size)) return;
  // Sixty miles of range count as one degree of latitude, so h is the pixel distance from the
  // centre to the top or bottom edge.
  const double h = rm * view.pixels_per_degree * view.vertical_aspect / 60;
  const double w = 1.8 * h;
  const int colour = ShownColour(BorderColour(rm));
  platform::Graphics& g = *platform_.graphics;
  if (overlap_pass && rm < kFilledBelowRange) {
    g.FilledBox(p.x - w, p.y - h, p.x + w, p.y + h, colour);
  } else {
    // Maps of more than twice the map size are outlined in black. F3 draws over the old picture,
    // so this replaces their earlier outline: a map of range 60 is coloured at map size 32 and
    // black at 16.
    g.Box(p.x - w, p.y - h, p.x + w, p.y + h, rm > 2 * view.map_size ? kBlack : colour);
  }
  if (rm > r / 4) maps_.PrintLabel(entry.name.Trimmed(), p.x + w, p.y + h, 1);
}

void MapOverlays::BorderCaption() {
  const int rows = screen_.Rows();
  const std::string list_extension(common::MidFrom(env_.settings.map_list_name, 9));
  screen_.BlankRow(rows - 1);
  screen_.BlankRow(rows);
  screen_.PrintAt(rows - 1, 1,
                  " Showing BORDERS of all MAPS in  MAPLIST." + list_extension +
                      "  file with ranges of about" +
                      common::FormatNumber(std::floor(env_.maps.view.map_size)) + "mi.");
  screen_.PrintAt(
      rows, 1, " Use SPACE BAR to cancel.  Use F3 to see smaller maps and F4 to see larger maps.");
  const PixelRows& px = screen_.Px();
  screen_.Box(0, px.monitor_top - px.h, 639, px.screen_bottom, kYellow);
}

void MapOverlays::ShowBorders(bool overlaps) {
  MapState& maps = env_.maps;
  maps.border_display = true;
  maps.overlap_display = overlaps;
  maps_.ChooseAndShowMap();
  // The redraw takes the map size up to the view range; the borders are shown from half of it.
  maps.view.map_size = maps.view.range / 2;
  DrawMapListOverlay();
  screen_.Present();
}

// The new size may leave the allowed range; while borders are shown, DrawMapListOverlay clamps it
// before drawing, so halving 0.5 ends at 0.5 again.
void MapOverlays::HalveBorderMapSize() {
  env_.maps.view.map_size /= 2;
  DrawMapListOverlay();
  screen_.Present();
}

void MapOverlays::DoubleBorderMapSize() {
  env_.maps.view.map_size *= 2;
  DrawMapListOverlay();
  screen_.Present();
}

// ---- CAP grid ------------------------------------------------------------------------------

bool MapOverlays::ReadCapGrid() {
  // A table whose first item starts with ALB counts as loaded. Any other, an empty one included,
  // is read from the file again on each call.
  if (!cap_grid_.empty() && cap_grid_[0].text.starts_with("ALB")) return true;
  const auto text =
      platform_.files ? platform_.files->ReadFile(kCapGridFile) : std::optional<std::string>();
  if (!text) {
    cap_grid_.clear();
    screen_.Alert(3);
    screen_.PrintAt(1, 52, std::string(kCapGridFile) + "-NotFound");
    return false;
  }
  cap_grid_ = ParseCapGridFile(*text);
  return true;
}

void MapOverlays::DrawCapGrid() {
  const bool have_table = ReadCapGrid();
  const MapView& view = env_.maps.view;
  // The grid lines need only the view, so they are drawn even when the table could not be read.
  // The outlines also need the table and the map display.
  if (view.range <= kGridLinesUpToRange) CapGridLines();
  if (!have_table || env_.screen.display_name != "MAP") {
    screen_.Present();
    return;
  }
  const int under_cursor = CapGridOutlines();
  if (view.range <= kGridLinesUpToRange && under_cursor >= 0) {
    CapCellNumbers(cap_grid_[static_cast<std::size_t>(under_cursor)]);
  }
  screen_.Present();
}

// Lines every eighth of a degree from the whole degrees nearest the centre outward, while
// either line of a pair is still on the screen.
void MapOverlays::CapGridLines() {
  const MapView& view = env_.maps.view;
  platform::Graphics& g = *platform_.graphics;
  const double bottom = 350 * view.vertical_aspect;
  const double x_scale = view.pixels_per_degree * view.horizontal_factor;
  const double y_scale = view.pixels_per_degree * view.vertical_aspect;
  // At a scale of zero the lines would stay on the screen at every step and the loop would run to
  // its limit. The negated comparisons also turn NaN away.
  if (!(x_scale > 0) || !(y_scale > 0) || !std::isfinite(x_scale) || !std::isfinite(y_scale)) {
    return;
  }
  const double lon_fraction = view.centre_longitude - std::floor(view.centre_longitude);
  const double lat_fraction = view.centre_latitude - std::floor(view.centre_latitude);
  for (int step = 0; step <= kMaxGridSteps; ++step) {
    const double k = step * kGridStep_deg;
    const bool quarter = step % 2 == 0;
    // Even steps are the quarter degrees that bound the cells. Odd steps are dotted up to range
    // 16; beyond it pattern 0 skips them, but only after the test that ends the loop.
    const std::uint16_t pattern =
        quarter ? kSolid : (view.range <= kDottedUpToRange ? kDotted : std::uint16_t{0});
    // As k grows, x_east moves left and x_west moves right, so each is tested against the edge it
    // is heading for.
    const double x_east = (lon_fraction - k) * x_scale + 320;
    const double x_west = (lon_fraction + k) * x_scale + 320;
    const double y_north = view.screen_centre_y + (lat_fraction - k) * y_scale;
    const double y_south = view.screen_centre_y + (lat_fraction + k) * y_scale;
    const bool vertical_on = x_east >= 0 || x_west <= 639;
    const bool horizontal_on = y_north >= 0 || y_south <= bottom;
    if (!vertical_on && !horizontal_on) break;
    if (pattern == 0) continue;
    if (x_east >= 0) g.Line(x_east, 0, x_east, bottom, kGridColour, pattern);
    if (x_west <= 639) g.Line(x_west, 0, x_west, bottom, kGridColour, pattern);
    if (y_north >= 0) g.Line(0, y_north, 640, y_north, kGridColour, pattern);
    if (y_south <= bottom) g.Line(0, y_south, 640, y_south, kGridColour, pattern);
  }
}

int MapOverlays::CapGridOutlines() {
  const MapView& view = env_.maps.view;
  platform::Graphics& g = *platform_.graphics;
  int under_cursor = -1;
  for (std::size_t i = 0; i < cap_grid_.size(); ++i) {
    const CapGridEntry& e = cap_grid_[i];
    const double x1 = Xval(view, e.left);
    const double y1 = Yval(view, e.top);
    const double x2 = Xval(view, e.Right());
    const double y2 = Yval(view, e.Bottom());
    g.Box(x1, y1, x2, y2, kYellow);
    if (view.range > kGridLinesUpToRange) maps_.PrintLabel(common::Left(e.text, 6), x2, y2, 1);
    // Where areas overlap, the last one in the table that holds the cursor wins.
    if (e.Contains(view.cursor_latitude, view.cursor_longitude)) {
      under_cursor = static_cast<int>(i);
    }
  }
  return under_cursor;
}

// Numbers run along each row from the west edge, then row by row southward: with 8 columns the
// second row starts at 9. Each label is placed from its cell's south-east corner.
void MapOverlays::CapCellNumbers(const CapGridEntry& area) {
  const MapView& view = env_.maps.view;
  int number = 0;
  for (int row = 1; row <= area.rows; ++row) {
    for (int column = 1; column <= area.columns; ++column) {
      ++number;
      const double x = Xval(view, area.left - column * kCapCell_deg);
      const double y = Yval(view, area.top - row * kCapCell_deg);
      maps_.PrintLabel(common::PadLeft(common::FormatListItem(number), 3), x, y, 1);
    }
  }
}

// ---- Range rings ---------------------------------------------------------------------------

void MapOverlays::DrawRangeRings() {
  const MapView& view = env_.maps.view;
  platform::Graphics& g = *platform_.graphics;
  const double cx = 320;
  const double cy = view.screen_centre_y;
  // Pixels per degree times the range is the same at any range; taken as such, because the
  // rings may be asked for before a map was drawn at this view (and the scale derived).
  const double outer = kPixelsPerDegreeTimesRange;
  // The radii are about 196, 147, 98 and 49 pixels: the outer ring, then three quarters, a half
  // and a quarter of it.
  g.Circle(cx, cy, outer / kRangeUnitsPerDegree, kWhite);
  g.Circle(cx, cy, outer / 68, kDarkGrey);
  g.Circle(cx, cy, outer / 102, kLightGrey);
  g.Circle(cx, cy, outer / 204, kDarkGrey);

  const BearingDistance bd = BearingAndDistance(view.centre_latitude, view.centre_longitude,
                                                view.cursor_latitude, view.cursor_longitude);
  double distance = bd.distance_nm * kStatuteMilesPerNm;
  std::string unit = "mi";
  if (env_.settings.metric) {
    distance *= kKmPerMile;
    unit = "km";
  }
  // A bearing such as 359.6 rounds to 360 and must show as 000. Staying below 360 also limits the
  // number to three digits, so the count of leading zeros cannot wrap below zero.
  int bearing = static_cast<int>(std::lround(bd.bearing_deg));
  if (bearing >= 360) bearing -= 360;
  const std::string digits = common::FormatListItem(bearing);
  const PixelRows& px = screen_.Px();
  screen_.PrintAt(4, 1,
                  " B/R " + std::string(3 - digits.size(), '0') + digits +
                      common::FormatPrinted(std::floor(distance)) + unit);
  screen_.Box(0, px.h3, 123, px.h4, kLightBlue);

  // The dashed line ends at the cursor. The solid one drawn over it has the same unrounded bearing
  // but a length set by a quarter of the view range.
  g.Line(cx, cy, Xval(view, view.cursor_longitude), Yval(view, view.cursor_latitude), kLightGrey,
         kDash255);
  const LatLonOffset off =
      CourseDistanceOffsets(bd.bearing_deg, view.range / 4, view.range, view.cos_latitude);
  g.Line(cx, cy, Xval(view, view.centre_longitude - off.dlon),
         Yval(view, view.centre_latitude + off.dlat), kYellow);
  screen_.Present();
}

}  // namespace station
