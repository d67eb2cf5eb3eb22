/*
 * Draws the map and its guide boxes by turning records or degrees into screen points through the
 * Projection and passing them to the graphics and text surfaces. Features walks the record table,
 * where a header record gives the colour of the points after it. The box methods work out half
 * sizes in pixels and share CentredBox. The painter keeps no drawing state of its own, so each
 * call depends on its arguments and on what is already on the screen.
 */
#include "editor/ui/map_painter.h"

#include <cmath>
#include <string>

#include "common/basic_string.h"

namespace editor {

LineStyle StyleFor(int feature_colour, bool white_railroads) {
  if (feature_colour == 8) return {white_railroads ? 15 : 8, 0xF0F0};
  if (feature_colour == 0 || feature_colour == 15) return {15, 0xCCCC};
  // The mask keeps the colour within 0 to 15: 20 becomes 4.
  return {feature_colour & 15, 0xFFFF};
}

void MapPainter::Features(const EditorMap& map, const Projection& view, int from,
                          const DrawOptions& options, const LineStyle* only) {
  const int n = map.RecordCount();
  int i = from;
  while (i > 1 && map.IsPoint(i)) --i;  // back to the feature's header
  // If the walk back stops at record 1 and that is still a point, there is no header to read, so
  // colour 15 stands in and gives dotted white.
  LineStyle style = StyleFor(map.IsPoint(i) ? 15 : map.At(i).y, options.white_railroads);
  if (!map.IsPoint(i)) ++i;
  while (i < n) {
    if (!map.IsPoint(i)) {
      if (only != nullptr) return;
      style = StyleFor(map.At(i).y, options.white_railroads);
      ++i;
      continue;
    }
    const LineStyle& s = only != nullptr ? *only : style;
    // The first point is set by itself so that a feature of one point, which has no line to draw,
    // still shows.
    ScreenPoint p = view.OfRecord(map.At(i));
    graphics_.Pset(p.x, p.y, s.colour);
    if (options.end_points_shown) graphics_.Circle(p.x, p.y, 2, 9);
    while (map.IsPoint(i + 1)) {
      const ScreenPoint q = view.OfRecord(map.At(i + 1));
      graphics_.Line(p.x, p.y, q.x, q.y, s.colour, s.pattern);
      if (options.points_shown) graphics_.Circle(q.x, q.y, 1, 15);
      p = q;
      ++i;
    }
    if (options.end_points_shown) graphics_.Circle(p.x, p.y, 3, 10);
    ++i;
  }
}

void MapPainter::Labels(const EditorMap& map, const Projection& view, bool all) {
  for (int k = 1; k <= map.LabelCount(); ++k) {
    const Label& l = map.LabelAt(k);
    if (!all && l.range_miles < view.display_range) continue;
    const ScreenPoint p = view.OfDegrees(l.lat, l.lon);
    graphics_.Circle(p.x, p.y, 1, 14);
    const double len = static_cast<double>(l.name.size());
    // Text cells are 8 pixels wide and high, and the name ends just left of its point. With p.x =
    // 100 and 5 letters the column is 12 - 5 = 7, so the name fills columns 7 to 11. The bounds
    // keep the row within 1 to 42 and the column at 1 or more.
    if (p.y > 8 && p.y < 8 * 43 && p.x < 632 && p.x > 8 * len + 8) {
      const int row = static_cast<int>(p.y / 8);
      const int column = static_cast<int>(p.x / 8) - static_cast<int>(len);
      text_.SetColour(15, 0);
      text_.PrintAt(row, column, l.name);
    }
  }
}

void MapPainter::Frame(const EditorMap& map, const Projection& view) {
  const ScreenPoint a = view.OfRecord({0, 0});
  const ScreenPoint b = view.OfRecord({2048, 1024});
  graphics_.Box(a.x, a.y, b.x, b.y, 14);
  const auto& h = map.Header();
  const ScreenPoint c = view.OfDegrees(h.CentreLat(), h.CentreLon());
  graphics_.Line(c.x - 27, c.y, c.x + 27, c.y, 15);
  graphics_.Line(c.x, c.y - 20, c.x, c.y + 20, 15);
  graphics_.Circle(c.x, c.y, 10, 15);
  const ScreenPoint o = view.OfDegrees(h.OriginLat(), h.OriginLon());
  graphics_.Circle(o.x, o.y, 12, 14);
}

void MapPainter::CentredBox(ScreenPoint c, double hw, double hh, int colour) {
  graphics_.Box(c.x - hw, c.y - hh, c.x + hw, c.y + hh, colour);
}

void MapPainter::RangeBox(const EditorMap& map, const Projection& view) {
  const auto& h = map.Header();
  // Sixty miles make one degree of latitude: 32 miles at 600 pixels a degree give a half height of
  // 320 and a half width of 576.
  const double hh = h.RangeMiles() * view.PixelsPerDegree() / 60;
  CentredBox(view.OfDegrees(h.CentreLat(), h.CentreLon()), 1.8 * hh, hh, 15);
}

void MapPainter::PurpleBox(const Projection& view, ScreenPoint cursor, double box_ppd) {
  if (box_ppd <= 1) return;
  // For a box_ppd of 240 the half height is 30000 / 14400, about 2.08 degrees, or 100 pixels at 48
  // pixels a degree. The width shrinks with the cosine of the latitude; 57.296 turns degrees into
  // radians.
  const double hh = 30000 / (box_ppd * 60) * view.PixelsPerDegree();
  const double hw = hh * 820 * std::cos(view.centre_lat / 57.296) / 400;
  CentredBox(cursor, hw, hh, 13);
}

}  // namespace editor
