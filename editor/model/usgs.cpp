/*
 * Turns fixed-size records of lines and points into map features, or only into screen marks when
 * the frame's load flag is off. Each NextLine call takes one header with its points, drops what
 * the rank filter or the frame excludes, and thins the rest by slope. A point is judged one step
 * late, when the slope leading away from it is known, so the line's final point is stored after
 * the loop. A full point table or name table leaves a stop message, and later calls then return
 * false at once.
 */
#include "editor/model/usgs.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace editor {

namespace {

// A field of digits (blanks around them; all blank is 0); nothing for anything else.
std::optional<long> Digits(std::string_view record, std::size_t from, std::size_t to) {
  // Columns count from 1 and both ends belong to the field, so 8 to 9 takes the two characters at
  // offsets 7 and 8.
  std::string_view f = record.substr(from - 1, to - from + 1);
  while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
  while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
  long v = 0;
  for (char ch : f) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
    v = v * 10 + (ch - '0');
  }
  return v;
}

std::string_view TrimFront(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

std::string_view TrimBack(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

int RankColour(int rank) {
  if (rank >= 24) return 7;
  if (rank >= 20) return 4;
  if (rank >= 14) return 12;
  return 10;
}

}  // namespace

std::optional<std::string_view> UsgsReader::Next() {
  if (AtEnd()) return std::nullopt;
  const std::string_view r = bytes_.substr(pos_, kUsgsRecordSize);
  pos_ += kUsgsRecordSize;
  return r;
}

std::optional<UsgsLineHeader> UsgsReader::ReadHeader() {
  const auto r = Next();
  if (!r) return std::nullopt;
  const auto rank = Digits(*r, 8, 9);
  const auto points = Digits(*r, 10, 15);
  // The record has been consumed by now even when its fields are bad, so a second call would read
  // the one after it.
  if (!rank || !points) return std::nullopt;
  UsgsLineHeader h;
  h.identifier = std::string(TrimBack(TrimFront(r->substr(0, 7))));
  h.rank_text = std::string(r->substr(7, 2));
  h.rank = static_cast<int>(*rank);
  h.points = *points;
  h.attribute = std::string(TrimBack(r->substr(15, 5)));
  return h;
}

std::optional<UsgsPoint> UsgsReader::ReadPoint() {
  const auto r = Next();
  if (!r) return std::nullopt;
  const auto lat_d = Digits(*r, 1, 2), lat_m = Digits(*r, 3, 4), lat_s = Digits(*r, 5, 6);
  const auto lon_d = Digits(*r, 8, 10), lon_m = Digits(*r, 11, 12), lon_s = Digits(*r, 13, 14);
  if (!lat_d || !lat_m || !lat_s || !lon_d || !lon_m || !lon_s) return std::nullopt;
  // Degrees, minutes and seconds 38 30 36 give 38 + 0.5 + 0.01 = 38.51. A minus sign is no digit,
  // so both values are zero or above.
  return UsgsPoint{*lat_d + *lat_m / 60.0 + *lat_s / 3600.0,
                   *lon_d + *lon_m / 60.0 + *lon_s / 3600.0};
}

bool RankFilter::Passes(int rank) const {
  // The exception wins over both accepted ranges. An always_high below 0 makes the second range
  // empty.
  const bool in_range = (rank >= low && rank <= high) || (rank >= 0 && rank <= always_high);
  return in_range && !(rank >= except_low && rank <= except_high);
}

int UsgsCategory::Colour(int rank) const {
  return fixed_colour != 0 ? fixed_colour : RankColour(rank);
}

UsgsCategory CategoryOf(std::string_view file_name, const RankFilter& previous) {
  UsgsCategory c;
  for (std::size_t i = 0; i < 2 && i < file_name.size(); ++i)
    c.code += static_cast<char>(std::toupper(static_cast<unsigned char>(file_name[i])));
  struct Row {
    std::string_view code;
    int colour;
    RankFilter filter;
  };
  static const Row kRows[] = {
      {"RD", 0, {0, 99}},
      {"RR", 8, {0, 99}},
      {"PB", 6, {0, 99}},
      {"AB", 14, {0, 99}},
      {"CF", 14, {0, 99}},
      {"WB", 11, {0, 20, -1, 1, 4}},
      {"ST", 3, {5, 50, 2, 17, 42}},
  };
  // A code found in no row keeps the filter passed in, so the previous choice carries over to such
  // a file.
  c.filter = previous;
  for (const Row& row : kRows) {
    if (row.code != c.code) continue;
    c.known = true;
    c.fixed_colour = row.colour;
    c.filter = row.filter;
  }
  return c;
}

UsgsLoader::UsgsLoader(std::string_view bytes, UsgsCategory category, const UsgsFrame& frame)
    : reader_(bytes), category_(std::move(category)), frame_(frame) {
  const double ppd = frame_.dots_per_degree;
  // The shortest step whose slope is trusted to show a bend, in degrees: 2.4 dots at finer scales,
  // so 0.002 at 1200 dots per degree, and a fixed 0.004 below 610.
  min_step_ = ppd >= 610 ? 2.4 / ppd : 0.004;
  // With both extents at 1 the box runs from 1 to 1000 in Y and from 1 to 1512 in X. The lower
  // limit of 1 also keeps X = 0, the mark of a header, out of the stored points.
  y_low_ = std::max(1.0, 501 - 500 * frame_.lat_extent);
  y_high_ = 500 + 500 * frame_.lat_extent;
  x_low_ = std::max(1.0, 757 - 756 * frame_.lon_extent);
  x_high_ = 756 + 756 * frame_.lon_extent;
  // However large the extents typed, a stored point fits the map's 16-bit records.
  y_high_ = std::min(y_high_, 32767.0);
  x_high_ = std::min(x_high_, 32767.0);
}

bool UsgsLoader::Wanted(const UsgsPoint& p, double x, double y) const {
  if (frame_.load) return x >= x_low_ && x <= x_high_ && y >= y_low_ && y <= y_high_;
  const double range = frame_.display_range;
  const double lon_limit = range / (35 * frame_.horizontal_factor);
  return !(p.lat > frame_.view_lat + range / 60 || p.lat < frame_.view_lat - range / 50 ||
           std::fabs(p.lon - frame_.view_lon) > lon_limit);
}

bool UsgsLoader::Store(EditorMap& map, double x, double y) {
  // Reports success without touching the map, so a display pass goes through the same thinning and
  // yields marks by the same rules as a load.
  if (!frame_.load) return true;
  if (map.RecordCount() + 1 > static_cast<int>(mapfile::kEditorMaxRecords)) {
    stopped_ = "The point table is full: the load stopped.";
    return false;
  }
  // Inserting at the last record puts the point before the end marker. The casts rely on Wanted
  // having held x and y within 1 to 32767.
  map.InsertRecords(map.RecordCount(),
                    {{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}});
  return true;
}

bool UsgsLoader::NextLine(EditorMap& map, std::vector<UsgsMark>& marks) {
  if (!stopped_.empty() || reader_.AtEnd()) return false;
  if (map.NameCount() >= kUsgsMaxNames) {
    stopped_ = std::string(kUsgsTooManyLines);
    return false;
  }
  const auto header = reader_.ReadHeader();
  if (!header) return false;
  ++lines_;
  last_rank_ = header->rank;
  const bool rank_passes = category_.filter.Passes(header->rank);
  const int first = map.RecordCount();  // the end marker, where a new feature's header goes
  if (frame_.load) {
    if (map.RecordCount() + 1 > static_cast<int>(mapfile::kEditorMaxRecords)) {
      stopped_ = "The point table is full: the load stopped.";
      return false;
    }
    // The old end marker becomes the new header and a fresh end marker goes in behind it, so the
    // table stays closed while points are added.
    map.SetRecord(first, {0, static_cast<std::int16_t>(category_.Colour(header->rank))});
    map.InsertName(map.NameCount(), header->Name());
    map.InsertRecords(first + 1, {{0, 0}});
  }
  const double ppd = frame_.dots_per_degree;
  int taken = 0, stored = 0;
  double previous_slope = 0;
  UsgsPoint previous{};
  double px = 0, py = 0;
  for (long k = 0; k < header->points; ++k) {
    const auto p = reader_.ReadPoint();
    if (!p) break;  // cut short or damaged: what was read stays
    // Points of a filtered line are still read one by one, since the reader must reach the next
    // header.
    if (!rank_passes) continue;
    const double y = std::nearbyint((frame_.origin_lat - p->lat) * ppd);
    double x = std::nearbyint(ppd * (frame_.origin_lon - p->lon));
    // X = 0 would read as a header. When loading, -1 lies below x_low_, so Wanted drops the point.
    if (x == 0) x = -1;
    if (!Wanted(*p, x, y)) continue;
    const bool last_record = k + 1 == header->points;
    ++taken;
    if (taken <= 2) {
      marks.push_back({UsgsMarkKind::kLead, x, y});
      previous_slope = 0;
      // The first point is stored at once. The second is only remembered in px and py until a
      // third point or the end of the line decides about it.
      if (taken == 1) {
        if (!Store(map, x, y)) break;
        ++stored;
      }
    } else {
      double d_lon = p->lon - previous.lon;
      // Stands in for a zero divisor; any real change of latitude then gives a huge slope, which
      // counts as steep.
      if (d_lon == 0) d_lon = 0.0000001;
      const double d_lat = p->lat - previous.lat;
      const double slope = d_lat / d_lon;
      double ratio = 1;
      const bool flat = std::fabs(slope) < 0.1 && std::fabs(previous_slope) < 0.1;
      const bool steep = std::fabs(slope) > 10 && std::fabs(previous_slope) > 10;
      // A ratio of 1 means no bend, and it stands when two steps are both flat or both steep, or
      // when the step is too short. Otherwise slopes 1 and then 1.1 give 0.91 and the held point
      // is discarded, while 1 and then 2 give 0.5 and it is kept.
      if (!flat && !steep && (std::fabs(d_lon) >= min_step_ || std::fabs(d_lat) >= min_step_))
        ratio = slope == 0 ? 0 : previous_slope / slope;
      constexpr double R = 1.2;
      if (ratio >= 1 / R && ratio <= R && !last_record) {
        marks.push_back({UsgsMarkKind::kDiscarded, px, py});
      } else {
        marks.push_back({UsgsMarkKind::kKept, px, py});
        if (!Store(map, px, py)) break;
        ++stored;
      }
      previous_slope = slope;
      ++passed_;
    }
    previous = *p;
    px = x;
    py = y;
  }
  // Stores the point still held back. A line with a single wanted point stored it in the loop, and
  // a full table has already ended the load.
  if (taken >= 2 && stopped_.empty() && Store(map, px, py)) ++stored;
  if (taken >= 1) marks.push_back({UsgsMarkKind::kLineEnd, px, py});
  if (frame_.load && stored == 0) {
    // With the header at 10 and the end marker at 11, this removes one record and the end marker
    // moves back to 10.
    map.RemoveRecords(first, map.RecordCount() - first);  // the header and anything after it
    map.RemoveName(map.NameCount() - 1);
  } else if (frame_.load) {
    ++used_;
  }
  return stopped_.empty();
}

}  // namespace editor
