// Reading the public geographic data the sample maps are made from: World Data Bank II point
// files (.PNT), the city placemark cache of the marble data package, and tzdata's zone1970.tab.
// Coordinates come out in degrees, latitude north positive and longitude WEST positive, as the
// station's maps keep them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mapconvert {

struct GeoPoint {
  double lat = 0;
  double lon = 0;  // west positive
};

struct Polyline {
  std::vector<GeoPoint> points;
};

// A .PNT file: records of three little-endian 16-bit integers (code, latitude, longitude in
// arc-minutes, longitude east positive). A code above 5 starts a new line; 1 to 5 are detail
// levels of the points that follow. A trailing partial record is ignored.
std::vector<Polyline> ParsePnt(std::string_view bytes);

// The multi-segment text `gmt coast ... -M` writes: a line beginning with ">" starts a segment
// and may name its level ("> Shore Bin # 4641, Level 2"); every other line is "LON LAT" in
// degrees, longitude east positive. A segment of fewer than two points, and a line that does
// not read as two numbers in range, are skipped.
struct LeveledPolyline {
  int level = 1;  // shorelines: 1 coast, 2 lake, 3 island in a lake, 4 pond; borders: 1 national
  Polyline line;
};
std::vector<LeveledPolyline> ParseGmtSegments(std::string_view text);

// Joins lines whose ends meet (the database writes a long coast or river as one piece per
// tile), so each comes out whole: a line is appended to the one that ends where it starts.
std::vector<Polyline> JoinTouchingLines(std::vector<Polyline> lines);

struct City {
  std::string name;
  std::string country;  // ISO code, e.g. "US"
  std::string role;     // "PPL", "PPLA" (first-order capital), "PPLC" (national capital), ...
  double lat = 0;
  double lon = 0;  // west positive
  std::int64_t population = 0;
};

// The placemark cache: a big-endian stream of records (name, longitude and latitude in
// radians, altitude, role, two optional texts around the country code, area, population and
// three trailing bytes) after an 8-byte magic and version. Parsing stops at the first record
// that does not fit; `error` then says where.
std::vector<City> ParseCityCache(std::string_view bytes, std::string& error);

// zone1970.tab: "codes<TAB>+DDMM[SS]+DDDMM[SS]<TAB>Area/City[<TAB>comment]" lines; the city is
// the last part of the zone name with underscores turned into blanks.
std::vector<City> ParseZoneTab(std::string_view text);

// A name fit for a station label: ASCII only, no commas (", D.C." and the like cut off), common
// words shortened ("Saint" to "St", "Fort" to "Ft") and cut to `width` characters.
std::string LabelName(std::string_view name, std::size_t width = 12);

}  // namespace mapconvert
