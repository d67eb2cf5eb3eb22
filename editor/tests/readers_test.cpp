// The outside inputs of the editor: digitizer tablet records and their calibration, station
// track history lines, and USGS line data files with the loader's thinning and filters.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/model/digitizer.h"
#include "editor/model/gps_track.h"
#include "editor/model/usgs.h"
#include "editor/tests/small_maps.h"

namespace editor {
namespace {

// The accepted rows all give the same position, with or without leading zeros, line end or button
// field. Y comes back as sent, while X 1000 comes back as 4000. The refused rows have no comma, a
// six-digit number, a letter among the digits, or empty numbers.
TEST(DigitizerTest, ReadsRecordsAndTheirButtons) {
  struct Case {
    const char* line;
    bool ok;
    double x, y;
    int button;  // -1: none
  } cases[] = {
      {"01000,02000,AP0\r\n", true, 4000, 2000, 0},
      {"1000,2000", true, 4000, 2000, -1},
      {"01000,02000,AP3", true, 4000, 2000, 3},
      {"01000,02000,", true, 4000, 2000, -1},
      {"0100002000", false, 0, 0, -1},
      {"123456,2000,AP0", false, 0, 0, -1},
      {"12a4,2000,AP0", false, 0, 0, -1},
      {",", false, 0, 0, -1},
  };
  for (const Case& c : cases) {
    const auto r = ParseDigitizerLine(c.line);
    ASSERT_EQ(r.has_value(), c.ok) << c.line;
    // The assertion above has already ended the test on a mismatch, so this skips just the rows
    // meant to fail and keeps the dereferences below off an empty result.
    if (!r) continue;
    EXPECT_EQ(r->x, c.x) << c.line;
    EXPECT_EQ(r->y, c.y) << c.line;
    EXPECT_EQ(r->button.value_or(-1), c.button) << c.line;
  }
}

// The parsed reading is dereferenced unchecked, so the line passed in must be one that
// ParseDigitizerLine accepts.
ReferencePoint Ref(double lat, double lon, const char* line) {
  return {lat, lon, *ParseDigitizerLine(line)};
}

TEST(DigitizerTest, CalibrationMapsReadingsToDegreesAndRefusesOneLine) {
  const auto c = DigitizerCalibration::From(Ref(40, 78, "01000,03000"), Ref(39, 77, "03000,01000"));
  ASSERT_TRUE(c.has_value());
  // This reading lies halfway between the two references on both axes, so a linear scale must give
  // halfway between 40 and 39 and between 78 and 77.
  const DigitizerReading middle = *ParseDigitizerLine("02000,02000");
  EXPECT_DOUBLE_EQ(c->Lat(middle), 39.5);
  EXPECT_DOUBLE_EQ(c->Lon(middle), 77.5);
  // Readings that share an X or a Y leave a scale undefined: no calibration, no open digitizer.
  EXPECT_FALSE(DigitizerCalibration::From(Ref(40, 78, "01000,03000"), Ref(39, 77, "01000,01000")));
  EXPECT_FALSE(DigitizerCalibration::From(Ref(40, 78, "01000,03000"), Ref(39, 77, "03000,03000")));
}

TEST(DigitizerTest, ButtonsPenModeAndMoveOnly) {
  const auto c = DigitizerCalibration::From(Ref(40, 78, "01000,03000"), Ref(39, 77, "03000,01000"));
  // The second argument selects pen mode. With false the button decides the action: 0 adds a
  // point, 1 and 2 start a red or gray road, 3 only moves. The state outlives each call, so the
  // order of the Take calls below matters.
  DigitizerState puck(*c, false);
  EXPECT_EQ(puck.Take("02000,02000,AP0")->action, ClickAction::kAddPoint);
  EXPECT_EQ(puck.Take("02000,02000,AP3")->action, ClickAction::kMoveOnly);
  EXPECT_EQ(puck.Take("02000,02000")->action, ClickAction::kMoveOnly);  // keeps button 3
  EXPECT_EQ(puck.Take("02000,02000,AP1")->action, ClickAction::kRedRoad);
  EXPECT_EQ(puck.Take("02000,02000,AP2")->action, ClickAction::kGrayRoad);
  // SetMoveOnly holds for one record: the next Take reports a move although its button 0 would add
  // a point, and clears the flag, so the same line adds a point again afterwards.
  puck.SetMoveOnly();
  EXPECT_TRUE(puck.MoveOnly());
  EXPECT_EQ(puck.Take("02000,02000,AP0")->action, ClickAction::kMoveOnly);
  EXPECT_FALSE(puck.MoveOnly());
  EXPECT_EQ(puck.Take("02000,02000,AP0")->action, ClickAction::kAddPoint);
  EXPECT_FALSE(puck.Take("no position"));

  DigitizerState pen(*c, true);
  // In pen mode the button does not choose the action: button 3, which only moves with the puck,
  // adds a point here.
  EXPECT_EQ(pen.Take("02000,02000,AP3")->action, ClickAction::kAddPoint);
}

// The fields are joined without padding, so lat must be seven characters and lon eight. A shorter
// or longer one would shift everything after it out of the fixed columns.
std::string StationLine(const char* lat, char ns, const char* lon, char ew) {
  // Columns 26-33 the latitude, 35-43 the longitude, as a station record holds them.
  std::string line(25, ' ');
  // Nine characters replace nine, which keeps the prefix at 25 and lets the latitude start at
  // column 26.
  line.replace(0, 9, "W1AW-9   ");
  return line + lat + ns + " " + lon + ew + " rest of the record";
}

// The digits are degrees followed by minutes: 3830.00 is 38 + 30/60 = 38.5 and 07715.00 is 77 +
// 15/60 = 77.25. Longitude counts west as positive, so E gives the negative value, as S does for
// latitude.
TEST(TrackTest, ReadsPositionsFromTheFixedColumns) {
  auto p = ParseTrackLine(StationLine("3830.00", 'N', "07715.00", 'W'));
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->lat, 38.5);
  EXPECT_DOUBLE_EQ(p->lon, 77.25);
  p = ParseTrackLine(StationLine("3830.00", 'S', "07715.00", 'E'));
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->lat, -38.5);
  EXPECT_DOUBLE_EQ(p->lon, -77.25);
  EXPECT_FALSE(ParseTrackLine(StationLine("38xx.00", 'N', "07715.00", 'W')));
  EXPECT_FALSE(ParseTrackLine("too short"));
}

TEST(TrackTest, StopsAtTheTableSizeAndSkipsLinesWithoutAPosition) {
  std::string file = "garbage\r\n";
  // 1005 valid lines must be at least as many as the table holds, or the size check below could
  // not pass.
  for (int k = 0; k < 1005; ++k) file += StationLine("3830.00", 'N', "07715.00", 'W') + "\r\n";
  const Track t = ReadTrack(file);
  EXPECT_EQ(t.positions.size(), kMaxTrackPositions);
  EXPECT_TRUE(t.full);
  // Only the garbage line counts as skipped; valid lines that come after the table is full do not.
  EXPECT_EQ(t.skipped, 1);
}

// ---- USGS line data ----

std::string Header(const char* id, int rank, int points, const char* attribute) {
  // The field widths 7 + 2 + 6 + 5 make one 20-byte record, and the extra byte holds the
  // terminating null. An id longer than seven characters would push the later fields to the right
  // and cut off the end.
  char r[21];
  std::snprintf(r, sizeof r, "%7s%2d%6d%-5s", id, rank, points, attribute);
  return r;
}

std::string Point(int lat_d, int lat_m, int lat_s, int lon_d, int lon_m, int lon_s) {
  char r[21];
  // Also 20 bytes: six digits of latitude, a blank, seven digits of longitude and six blanks. The
  // zero padding matters because the digits run together without separators.
  std::snprintf(r, sizeof r, "%02d%02d%02d %03d%02d%02d      ", lat_d, lat_m, lat_s, lon_d, lon_m,
                lon_s);
  return r;
}

TEST(UsgsTest, ReadsHeadersAndPointsAndEndsCleanlyWhenCut) {
  const std::string data = Header("  12345", 21, 2, "17002") + Point(38, 30, 0, 77, 15, 36) +
                           Point(38, 30, 36, 77, 15, 0);
  ASSERT_EQ(data.size(), 60u);
  UsgsReader r(data);
  const auto h = r.ReadHeader();
  ASSERT_TRUE(h);
  // The name is the id without its leading blanks, the rank and the attribute, joined by dashes.
  EXPECT_EQ(h->Name(), "12345-21-17002");
  EXPECT_EQ(h->points, 2);
  const auto p = r.ReadPoint();
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->lat, 38.5);
  // 77 degrees 15 minutes 36 seconds is 77 + 0.25 + 0.01.
  EXPECT_DOUBLE_EQ(p->lon, 77.26);
  // Fifty bytes hold the header, one whole point and ten bytes of the next. The partial record
  // must give no point and leave the reader at its end, so that a loop over a cut file finishes.
  UsgsReader cut(std::string_view(data).substr(0, 50));
  EXPECT_TRUE(cut.ReadHeader());
  EXPECT_TRUE(cut.ReadPoint());
  EXPECT_FALSE(cut.ReadPoint());
  EXPECT_TRUE(cut.AtEnd());
}

// One zero filter serves every row, yet rank 21 passes for RD and fails for WB, so the limits come
// from the kind of file. The file name matches in either case. Only the RD rows change colour with
// rank; the other kinds, the unknown XX included, show one colour each.
TEST(UsgsTest, RankFiltersAndColoursByCategory) {
  const RankFilter none{0, 0};
  struct Case {
    const char* file;
    int rank;
    bool passes;
    int colour;
  } cases[] = {
      {"ST.GRF", 1, true, 3},    {"st.grf", 3, false, 3},  {"ST.GRF", 30, false, 3},
      {"ST.GRF", 10, true, 3},   {"WB.GRF", 0, true, 11},  {"WB.GRF", 3, false, 11},
      {"WB.GRF", 21, false, 11}, {"RD.GRF", 25, true, 7},  {"RD.GRF", 21, true, 4},
      {"RD.GRF", 15, true, 12},  {"RD.GRF", 5, true, 10},  {"RR.GRF", 5, true, 8},
      {"XX.GRF", 0, true, 10},   {"XX.GRF", 1, false, 10},
  };
  for (const Case& c : cases) {
    const UsgsCategory cat = CategoryOf(c.file, none);
    EXPECT_EQ(cat.filter.Passes(c.rank), c.passes) << c.file << " " << c.rank;
    EXPECT_EQ(cat.Colour(c.rank), c.colour) << c.file << " " << c.rank;
  }
}

// A new map as Alt-U starts it: origin 40N 78W, 1000 dots a degree.
EditorMap UsgsMap() {
  return EditorMap(mapfile::NewMap(40, 78, 1000));
}

// Origin and scale must agree with UsgsMap, since the expected records are worked out from both.
// The extents keep their defaults.
UsgsFrame Load() {
  UsgsFrame f;
  f.load = true;
  f.dots_per_degree = 1000;
  f.origin_lat = 40;
  f.origin_lon = 78;
  return f;
}

TEST(UsgsTest, LoadThinsAStraightLineAndDropsLinesOutsideTheBounds) {
  // A straight line of six points, one second apart in both directions (39.9N 77.9W on).
  std::string data = Header("1", 21, 6, "1");
  // Ten seconds of arc at 1000 dots a degree is about 2.78 dots, so the points fall near 100,
  // 97.2, 94.4, 91.7, 88.9 and 86.1. The first, second, fifth and sixth remain, rounded to 100,
  // 97, 89 and 86.
  for (int k = 0; k < 6; ++k) data += Point(39, 54, k * 10, 77, 54, k * 10);
  data += Header("2", 21, 2, "1") + Point(30, 0, 0, 70, 0, 0) + Point(30, 0, 10, 70, 0, 10);
  EditorMap m = UsgsMap();
  UsgsLoader loader(data, CategoryOf("RD.GRF", {}), Load());
  std::vector<UsgsMark> marks;
  // Each call handles one line of the file and the loop ends when NextLine returns false, so the
  // body has nothing to do.
  while (loader.NextLine(m, marks)) {
  }
  // A line outside the bounds is still counted as read, but not as used, and leaves no header in
  // the map.
  EXPECT_EQ(loader.Lines(), 2);
  EXPECT_EQ(loader.Used(), 1);
  EXPECT_EQ(m.CheckInvariants(), "");
  // The first and last points stay and the straight middle goes; the second is kept (the first
  // slope has nothing to compare with) and so is the second-last (its next is the last record).
  EXPECT_EQ(Shape(m), "[1-21-1/4] 100,100 97,97 89,89 86,86 [Labels follow/0]");
  EXPECT_EQ(m.Name(1), "1-21-1");
}

TEST(UsgsTest, LoadKeepsABendAndStopsAtTheNameLimit) {
  // One minute of arc is 16.67 dots, so the corner falls at X 117, Y 100 and the end at 117,117.
  // The empty attribute leaves the name with a trailing dash, "7-10-".
  std::string data = Header("7", 10, 3, "") + Point(39, 54, 0, 77, 54, 0) +
                     Point(39, 54, 0, 77, 53, 0) + Point(39, 53, 0, 77, 53, 0);
  EditorMap m = UsgsMap();
  UsgsLoader loader(data, CategoryOf("RD.GRF", {}), Load());
  std::vector<UsgsMark> marks;
  while (loader.NextLine(m, marks)) {
  }
  EXPECT_EQ(Shape(m), "[7-10-/10] 100,100 117,100 117,117 [Labels follow/0]");

  // Extents far beyond 100%: a point a hundred degrees away is still not stored past 16 bits.
  UsgsFrame wide = Load();
  // The wide extents take the bounds out of play, leaving the record size as the limit: the Y
  // values would be 40000 and 39000 and the X values 78000 and 77000, all above 32767.
  wide.lat_extent = wide.lon_extent = 1000;
  const std::string far =
      Header("8", 10, 2, "") + Point(0, 0, 0, 0, 0, 0) + Point(1, 0, 0, 1, 0, 0);
  EditorMap wide_map = UsgsMap();
  UsgsLoader far_loader(far, CategoryOf("RD.GRF", {}), wide);
  while (far_loader.NextLine(wide_map, marks)) {
  }
  EXPECT_EQ(wide_map.RecordCount(), 1);  // both points lie beyond what a record can hold
  EXPECT_EQ(wide_map.CheckInvariants(), "");

  std::string many;
  // Every line brings a name of its own, so 1950 lines run into the name limit while each adds
  // just a single point.
  for (int k = 0; k < 1950; ++k) many += Header("9", 10, 1, "") + Point(39, 54, 0, 77, 54, 0);
  EditorMap full = UsgsMap();
  UsgsLoader flood(many, CategoryOf("RD.GRF", {}), Load());
  while (flood.NextLine(full, marks)) {
  }
  EXPECT_EQ(flood.Stopped(), kUsgsTooManyLines);
  EXPECT_EQ(full.NameCount(), kUsgsMaxNames);
  EXPECT_EQ(full.CheckInvariants(), "");
}

}  // namespace
}  // namespace editor
