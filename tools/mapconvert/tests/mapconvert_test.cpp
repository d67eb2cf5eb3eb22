// The converter's pieces on small hand-made inputs: PNT records, the placemark cache, the
// time-zone table, clipping, simplification and the record limit of a built map.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "tools/mapconvert/geodata.h"
#include "tools/mapconvert/map_builder.h"

namespace mapconvert {
namespace {

std::string PntRecord(int code, int lat_min, int lon_min) {
  std::string r;
  for (int v : {code, lat_min, lon_min}) {
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    r += static_cast<char>(u & 0xFF);
    r += static_cast<char>(u >> 8);
  }
  return r;
}

TEST(Pnt, CodesAboveFiveStartLinesAndLongitudesTurnWestPositive) {
  const std::string bytes = PntRecord(1001, 2340, -4620) + PntRecord(2, 2341, -4621) +
                            PntRecord(5001, 60, 120) + PntRecord(1, 61, 121) + "\x01\x02";
  const auto lines = ParsePnt(bytes);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].points.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].points[0].lat, 39.0);
  EXPECT_DOUBLE_EQ(lines[0].points[0].lon, 77.0);
  EXPECT_DOUBLE_EQ(lines[1].points[1].lon, -121.0 / 60);
}

void PutU32(std::string& s, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutText(std::string& s, const std::u16string& t) {
  PutU32(s, static_cast<std::uint32_t>(t.size() * 2));
  for (char16_t c : t) {
    s += static_cast<char>(c >> 8);
    s += static_cast<char>(c & 0xFF);
  }
}
void PutDouble(std::string& s, double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  PutU32(s, static_cast<std::uint32_t>(bits >> 32));
  PutU32(s, static_cast<std::uint32_t>(bits));
}

TEST(CityCache, ReadsRecordsAndStopsAtATruncatedOne) {
  std::string bytes;
  PutU32(bytes, 0x31415926);
  PutU32(bytes, 13);
  PutText(bytes, u"Baltimore");
  PutDouble(bytes, -76.61219 / 180 * 3.14159265358979323846);
  PutDouble(bytes, 39.29038 / 180 * 3.14159265358979323846);
  PutDouble(bytes, 10);
  PutText(bytes, u"PPLA2");
  PutU32(bytes, 0xFFFFFFFF);
  PutText(bytes, u"US");
  PutU32(bytes, 0xFFFFFFFF);
  PutDouble(bytes, -1);
  PutU32(bytes, 0);
  PutU32(bytes, 620961);
  bytes += std::string("\xfe\x0c\x64", 3);
  PutText(bytes, u"Cut short");  // and nothing after it
  std::string error;
  const auto cities = ParseCityCache(bytes, error);
  ASSERT_EQ(cities.size(), 1u);
  EXPECT_EQ(cities[0].name, "Baltimore");
  EXPECT_EQ(cities[0].country, "US");
  EXPECT_EQ(cities[0].population, 620961);
  EXPECT_NEAR(cities[0].lat, 39.29038, 1e-9);
  EXPECT_NEAR(cities[0].lon, 76.61219, 1e-9);
  EXPECT_FALSE(error.empty());
}

TEST(ZoneTab, CoordinatesWithAndWithoutSeconds) {
  const auto cities = ParseZoneTab(
      "# comment\nUS\t+404251-0740023\tAmerica/New_York\tEastern\nAU\t-3352+15113\t"
      "Australia/Sydney\nbad line\n");
  ASSERT_EQ(cities.size(), 2u);
  EXPECT_EQ(cities[0].name, "New York");
  EXPECT_NEAR(cities[0].lat, 40 + 42 / 60.0 + 51 / 3600.0, 1e-9);
  EXPECT_NEAR(cities[0].lon, 74 + 0 / 60.0 + 23 / 3600.0, 1e-9);
  EXPECT_NEAR(cities[1].lat, -(33 + 52 / 60.0), 1e-9);
  EXPECT_NEAR(cities[1].lon, -(151 + 13 / 60.0), 1e-9);
}

TEST(LabelName, FitsTwelveCharactersWithoutCommas) {
  EXPECT_EQ(LabelName("Washington, D.C."), "Washington");
  EXPECT_EQ(LabelName("Saint Petersburg"), "St Petersbur");
  EXPECT_EQ(LabelName("Fort Lauderdale"), "Ft Lauderdal");
  EXPECT_EQ(LabelName("Salt Lake City"), "Salt Lake");
  EXPECT_EQ(LabelName("Cañon City"), "Canon City");
  EXPECT_EQ(LabelName("$/9Home"), "/9Home");  // never a symbol label
}

TEST(Clip, CutsWhereTheLineLeavesAndEnters) {
  const std::vector<DotPoint> line{{-5, 5}, {5, 5}, {15, 5}, {15, 6}, {5, 6}};
  const auto parts = ClipPolyline(line, 0, 0, 10, 10);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_DOUBLE_EQ(parts[0].front().x, 0);
  EXPECT_DOUBLE_EQ(parts[0].back().x, 10);
  EXPECT_DOUBLE_EQ(parts[1].front().x, 10);
  EXPECT_DOUBLE_EQ(parts[1].back().x, 5);
}

TEST(Simplify, KeepsEndsAndCornersBeyondTheTolerance) {
  const std::vector<DotPoint> line{{0, 0}, {1, 0.1}, {2, 0}, {3, 5}, {4, 0}};
  const auto out = Simplify(line, 0.5);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_DOUBLE_EQ(out[2].y, 5);
}

TEST(BuildMap, KeepsWithinTheRecordLimitWithPointsNeverAtXZero) {
  std::vector<Polyline> lines(20);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (int k = 0; k < 300; ++k) {
      lines[i].points.push_back(
          {38.05 + 0.02 * static_cast<double>(i) + 0.01 * std::sin(k), 78 - 0.004 * k});
    }
  }
  MapPlan plan;
  plan.box = {38, 40, 76, 78};
  plan.dots_per_degree = 480;
  plan.layers = {{11, "Water", &lines, 1}};
  plan.max_records = 600;
  plan.declutter_floor_range = 0;
  for (int i = 0; i < 300; ++i) plan.labels.push_back({"T" + std::to_string(i), 39, 77, 16});
  BuildStats stats;
  const auto map = BuildMap(plan, &stats);
  EXPECT_LE(map.records.size(), 600u);
  EXPECT_EQ(stats.features, 20u) << "every line is kept, simplified to fit";
  EXPECT_EQ(map.records.back(), (mapfile::Record{0, 0}));
  EXPECT_EQ(map.labels.size(), 199u);
  std::size_t markers = 0;
  for (const auto& r : map.records) markers += r.x == 0;
  EXPECT_EQ(markers, map.names.size());
  for (std::size_t i = 0; i + 1 < map.records.size(); ++i) {
    if (map.records[i].x == 0) {
      EXPECT_EQ(map.records[i].y, 11);
    }
  }
}

TEST(BuildMap, CutsLinesAtTheDateLine) {
  const std::vector<Polyline> lines{{{{-16, -179}, {-16.5, 179}, {-17, 178}}}};
  MapPlan plan;
  plan.box = {-60, 84, -180, 180};
  plan.dots_per_degree = 5;
  plan.layers = {{11, "Water", &lines, 1}};
  const auto map = BuildMap(plan);
  // One feature of two points (179 W and 178 W); the lone point at 179 E makes no line.
  ASSERT_EQ(map.records.size(), 4u);
  EXPECT_EQ(map.records[1].x, 6);
  EXPECT_EQ(map.records[2].x, 11);
}

// A hand-made sample in the layout `gmt coast -M` writes (longitude east positive).
constexpr const char* kGmtSample =
    "# gmt coast -R-77.2/-76.8/38.8/39.2 -Dh -W -M\n"
    "> Shore Bin # 4641, Level 1\n"
    "-77.3\t39.0\n"  // west of the box: cut off
    "-77.1\t39.0\n"
    "-77.0999\t39.00005\n"  // a hair from the line: simplified away
    "-77.0\t39.0\n"
    "-76.9\t39.1\n"
    "> Shore Bin # 4641, Level 2\n"
    "-76.95\t38.95\n"
    "garbage line\n"
    "-76.90\t38.90\n"
    "> Border Bin # 4641, Level 1\n"
    "-76.85\t38.85\n"  // a segment of one point is no line
    "> River Bin # 4641, Level 1\r\n"
    "-76.99\t38.81\r\n"
    "-76.98\t38.82\r\n";

TEST(GmtSegments, ReadsLevelsAndTurnsLongitudesWest) {
  const auto segments = mapconvert::ParseGmtSegments(kGmtSample);
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_EQ(segments[0].level, 1);
  ASSERT_EQ(segments[0].line.points.size(), 5u);
  EXPECT_DOUBLE_EQ(segments[0].line.points[0].lon, 77.3);
  EXPECT_DOUBLE_EQ(segments[0].line.points[0].lat, 39.0);
  EXPECT_EQ(segments[1].level, 2);
  EXPECT_EQ(segments[1].line.points.size(), 2u) << "the garbage line is skipped";
  EXPECT_EQ(segments[2].line.points.size(), 2u) << "CR LF lines read too";
}

TEST(GmtSegments, ClippedToTheMapAndSimplifiedToItsResolution) {
  std::vector<Polyline> coast;
  for (auto& s : mapconvert::ParseGmtSegments(kGmtSample)) coast.push_back(std::move(s.line));
  coast.resize(1);  // the level-1 shoreline
  MapPlan plan;
  plan.box = {38.8, 39.2, 76.8, 77.2};
  plan.dots_per_degree = 480;  // half a dot is about 0.001 degree
  plan.layers = {{11, "Water", &coast, 1}};
  const auto map = BuildMap(plan);
  // One feature: cut where it enters at 77.2 W, straight on to 77.0 W (77.1 W and the point a
  // hair off the line add nothing at this resolution), up to 76.9 W 39.1 N; then the end.
  const std::vector<mapfile::Record> want = {{0, 11}, {1, 96}, {97, 96}, {145, 48}, {0, 0}};
  EXPECT_EQ(map.records, want);
}

TEST(Declutter, CloseLabelsWaitForAZoomFarOnesShowTogether) {
  const std::vector<mapfile::Label> labels{{"Baltimore", 39.29, 76.61, 1024},
                                           {"Towson", 39.40, 76.60, 1024},
                                           {"Denver", 39.74, 104.98, 1024},
                                           {"Tiny", 39.291, 76.611, 16}};
  const auto placed = Declutter(labels, 4);
  ASSERT_EQ(placed.size(), 3u);  // "Tiny" sits on Baltimore at every range: dropped
  EXPECT_EQ(placed[0].range_miles, 1024);
  EXPECT_EQ(placed[2].name, "Denver");
  EXPECT_EQ(placed[2].range_miles, 1024);
  // Towson, 0.11 degree north of Baltimore, is clear of it once a degree of latitude spans
  // more than 14 / 0.11 pixels: at range 64 and below.
  EXPECT_EQ(placed[1].name, "Towson");
  EXPECT_EQ(placed[1].range_miles, 64);
}

}  // namespace
}  // namespace mapconvert
