#include "tools/mapconvert/map_builder.h"

#include <algorithm>
#include <cmath>

#include "common/clip.h"

namespace mapconvert {

namespace {

double SegmentDistance(DotPoint p, DotPoint a, DotPoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

void SimplifyRange(const std::vector<DotPoint>& line, std::size_t first, std::size_t last,
                   double tolerance, std::vector<bool>& keep) {
  // An explicit stack: coast lines run to tens of thousands of points.
  std::vector<std::pair<std::size_t, std::size_t>> todo{{first, last}};
  while (!todo.empty()) {
    auto [from, to] = todo.back();
    todo.pop_back();
    if (to <= from + 1) continue;
    double worst = -1;
    std::size_t at = from;
    for (std::size_t i = from + 1; i < to; ++i) {
      const double d = SegmentDistance(line[i], line[from], line[to]);
      if (d > worst) {
        worst = d;
        at = i;
      }
    }
    if (worst > tolerance) {
      keep[at] = true;
      todo.push_back({from, at});
      todo.push_back({at, to});
    }
  }
}

struct Piece {
  int colour = 0;
  const std::string* name = nullptr;
  double factor = 1;
  bool essential = true;
  std::ptrdiff_t layer = 0;  // the layer's place in the plan: its importance
  std::vector<DotPoint> dots;
};

struct IntPoint {
  int x = 0;
  int y = 0;
  bool operator==(const IntPoint&) const = default;
};

std::vector<IntPoint> Finish(const std::vector<DotPoint>& dots) {
  std::vector<IntPoint> out;
  for (const DotPoint& d : dots) {
    IntPoint p{static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y))};
    p.x = std::max(p.x, 1);  // X = 0 would read as a feature marker
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  }
  return out;
}

constexpr double kSmallestFeature_dots = 3;

// A feature smaller than this many tolerances across is a speck once simplified that coarsely
// (an islet, a pond): the map leaves it out so that the long lines keep their shape.
constexpr double kSpeckTolerances = 4;

// The larger side of a line's bounding box, in dots.
double Extent(const std::vector<DotPoint>& line) {
  if (line.empty()) return 0;
  double x0 = line[0].x, x1 = x0, y0 = line[0].y, y1 = y0;
  for (const DotPoint& p : line) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return std::max(x1 - x0, y1 - y0);
}

bool Speck(const Piece& piece, double tolerance) {
  // Lakes and streams fill the room the essential lines leave: only the larger ones are worth it.
  const double across = kSpeckTolerances * tolerance * (piece.essential ? 1 : 3);
  return Extent(piece.dots) < std::max(kSmallestFeature_dots, across);
}

std::size_t CountRecords(const std::vector<Piece>& pieces, double tolerance) {
  std::size_t records = 1;  // the end marker
  for (const Piece& piece : pieces) {
    if (Speck(piece, tolerance)) continue;
    const auto points = Finish(Simplify(piece.dots, tolerance * piece.factor));
    if (points.size() >= 2) records += 1 + points.size();
  }
  return records;
}

}  // namespace

std::vector<DotPoint> Simplify(const std::vector<DotPoint>& line, double tolerance) {
  if (line.size() <= 2 || tolerance <= 0) return line;
  std::vector<bool> keep(line.size(), false);
  keep.front() = keep.back() = true;
  SimplifyRange(line, 0, line.size() - 1, tolerance, keep);
  std::vector<DotPoint> out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (keep[i]) out.push_back(line[i]);
  }
  return out;
}

std::vector<std::vector<DotPoint>> ClipPolyline(const std::vector<DotPoint>& line, double x0,
                                                double y0, double x1, double y1) {
  std::vector<std::vector<DotPoint>> parts;
  std::vector<DotPoint> current;
  auto close = [&] {
    if (current.size() >= 2) parts.push_back(std::move(current));
    current.clear();
  };
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const DotPoint a = line[i];
    const DotPoint b = line[i + 1];
    double t0 = 0, t1 = 0;
    if (!common::ClipParameters(a.x, a.y, b.x, b.y, {x0, y0, x1, y1}, t0, t1)) {
      close();
      continue;
    }
    const DotPoint from{a.x + t0 * (b.x - a.x), a.y + t0 * (b.y - a.y)};
    const DotPoint to{a.x + t1 * (b.x - a.x), a.y + t1 * (b.y - a.y)};
    if (current.empty() || t0 > 0) {
      close();
      current.push_back(from);
    }
    current.push_back(to);
    if (t1 < 1) close();
  }
  close();
  return parts;
}

namespace {

// Whether two labels' texts overlap at a view range: each text ends at its point and is one
// 14-pixel text row high; a character of room is kept between them.
bool LabelsOverlap(const mapfile::Label& a, const mapfile::Label& b, double view_range) {
  const double pixels_per_degree = 10000 / view_range;
  const double horizontal = 1.3714286 * std::cos((a.lat + b.lat) / 2 / 57.296);
  const double dy = (b.lat - a.lat) * pixels_per_degree;
  if (std::fabs(dy) >= 14) return false;
  const double xa = 0;
  const double xb = (a.lon - b.lon) * pixels_per_degree * horizontal;
  const double a_left = xa - 8.0 * static_cast<double>(a.name.size()) - 8;
  const double b_left = xb - 8.0 * static_cast<double>(b.name.size()) - 8;
  return a_left < xb && b_left < xa;
}

}  // namespace

std::vector<mapfile::Label> Declutter(const std::vector<mapfile::Label>& labels,
                                      double floor_range) {
  std::vector<mapfile::Label> placed;
  for (const mapfile::Label& label : labels) {
    for (double range = label.range_miles; range >= floor_range; range /= 2) {
      bool clear = true;
      for (const mapfile::Label& other : placed) {
        if (LabelsOverlap(label, other, std::min(range, other.range_miles))) {
          clear = false;
          break;
        }
      }
      if (clear) {
        placed.push_back(label);
        placed.back().range_miles = range;
        break;
      }
    }
  }
  return placed;
}

mapfile::MapData BuildMap(const MapPlan& plan, BuildStats* stats) {
  const double ppd = plan.dots_per_degree;
  // The origin lies one dot west of the box, so every point has X of at least 1.
  const double lat0 = plan.box.lat_max;
  const double lon0 = plan.box.lon_max + 1 / ppd;
  const double x_max = (lon0 - plan.box.lon_min) * ppd;
  const double y_max = (lat0 - plan.box.lat_min) * ppd;

  std::vector<Piece> pieces;
  for (const Layer& layer : plan.layers) {
    if (layer.lines == nullptr) continue;
    for (const Polyline& line : *layer.lines) {
      // A line that crosses the date line is cut there, not drawn across the whole world.
      std::vector<std::vector<DotPoint>> runs(1);
      for (std::size_t i = 0; i < line.points.size(); ++i) {
        const GeoPoint& p = line.points[i];
        if (i > 0 && std::fabs(p.lon - line.points[i - 1].lon) > 180) runs.emplace_back();
        runs.back().push_back({(lon0 - p.lon) * ppd, (lat0 - p.lat) * ppd});
      }
      for (const auto& dots : runs) {
        for (auto& part : ClipPolyline(dots, 1, 0, x_max, y_max)) {
          // An island or lake smaller than a few dots is a speck at this scale: it would only
          // take records the coasts need.
          if (Extent(part) < kSmallestFeature_dots) continue;
          pieces.push_back({layer.colour, &layer.name, layer.tolerance_factor, layer.essential,
                            &layer - plan.layers.data(), std::move(part)});
        }
      }
    }
  }

  // Within a layer the biggest features go first, so what is left out is what matters least.
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return Extent(a.dots) > Extent(b.dots);
  });
  std::vector<Piece> essential;
  for (const Piece& piece : pieces) {
    if (piece.essential) essential.push_back(piece);
  }

  // Half a dot at the map's scale, or the smallest tolerance at which the essential lines fit.
  double tolerance = 0.5;
  if (CountRecords(essential, tolerance) > plan.max_records) {
    double low = tolerance, high = tolerance;
    while (CountRecords(essential, high) > plan.max_records && high < 1e6) high *= 2;
    for (int i = 0; i < 24 && high - low > 0.01; ++i) {
      const double mid = (low + high) / 2;
      if (CountRecords(essential, mid) > plan.max_records) {
        low = mid;
      } else {
        high = mid;
      }
    }
    tolerance = high;
  }

  mapfile::MapData map = mapfile::NewMap(lat0, lon0, ppd);
  map.header.title = plan.title;
  map.header.lines[mapfile::kCentreLat].value = plan.centre_lat;
  map.header.lines[mapfile::kCentreLon].value = plan.centre_lon;
  map.header.lines[mapfile::kRangeMiles].value = plan.range;
  map.records.clear();
  map.names.clear();
  for (const Piece& piece : pieces) {
    if (Speck(piece, tolerance)) continue;
    const auto points = Finish(Simplify(piece.dots, tolerance * piece.factor));
    if (points.size() < 2) continue;
    // A river or lake simplified to one straight stroke has lost its shape: it would only
    // mislead.
    if (!piece.essential && points.size() < 3) continue;
    if (map.records.size() + 1 + points.size() + 1 > plan.max_records) continue;
    map.records.push_back({0, static_cast<std::int16_t>(piece.colour)});
    map.names.push_back(*piece.name);
    for (const IntPoint& p : points) {
      map.records.push_back({static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)});
    }
  }
  map.records.push_back({0, 0});
  map.names.emplace_back(mapfile::kEndMarkerName);
  std::vector<mapfile::Label> inside;
  for (const mapfile::Label& label : plan.labels) {
    if (plan.box.Contains(label.lat, label.lon)) inside.push_back(label);
  }
  if (plan.declutter_floor_range > 0) inside = Declutter(inside, plan.declutter_floor_range);
  for (const mapfile::Label& label : inside) {
    if (map.labels.size() >= plan.max_labels) break;
    map.labels.push_back(label);
  }
  map.compressed = mapfile::CanCompress(map);
  if (stats != nullptr) {
    stats->records = map.records.size();
    stats->features = map.names.size() - 1;
    stats->tolerance_dots = tolerance;
  }
  return map;
}

}  // namespace mapconvert
