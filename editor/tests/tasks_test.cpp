// The whole-map tasks (join, trim, scrunch, origin conversion) and the import of another map,
// on small maps, with the invariants checked after each and the command taken back by undo.
#include "editor/model/tasks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/model/import.h"
#include "editor/tests/small_maps.h"

namespace editor {
namespace {

// Origin 40N 78W at 100 dots a degree; centre one degree in from the origin (dots 100,100)
// and a range of 6 miles: the box is X 82..118, Y 90..110.
mapfile::MapData BoxMap(const std::vector<Feature>& features) {
  // MakeMap puts the origin at 40N 78W with 100 dots a degree, so a centre of 39N 77W is dot 100
  // on both axes. Six miles at 60 miles a degree is 0.1 degree, or 10 dots, which gives Y 90 to
  // 110.
  mapfile::MapData m = MakeMap(features);
  m.header.lines[mapfile::kCentreLat].value = 39;
  m.header.lines[mapfile::kCentreLon].value = 77;
  m.header.lines[mapfile::kRangeMiles].value = 6;
  return m;
}

// The task changed the map as wanted, counts as one modification, keeps the invariants and is
// taken back whole by one undo.
void ExpectTask(Session& s, const std::string& before, const std::string& want, const char* what) {
  EXPECT_EQ(Shape(s.Map()), want) << what;
  ExpectSound(s, what);
  // The count is absolute, so the session must come in without earlier modifications. A task that
  // changes nothing must count none, and then there is nothing to undo.
  EXPECT_EQ(s.ModificationCount(), want == before ? 0 : 1) << what;
  if (want != before) {
    // After this the session holds the map as it was before, so a caller can check the task's
    // returned result afterwards, but no longer the changed map.
    ASSERT_TRUE(s.UndoLast()) << what;
    EXPECT_EQ(Shape(s.Map()), before) << what << " undone";
  }
}

// A join needs the last point of one feature to equal the first point of the next, in the same
// colour. The shared point is stored once and the later header survives: A ending at 2,2 and B
// starting there become B with 1,1 2,2 3,3. Sharing a first point is not enough, and features
// without points have no end to match.
TEST(JoinTest, JoinsOnlyLinesOfOneColourThatContinueEachOther) {
  struct Case {
    const char* what;
    std::vector<Feature> features;
    std::string want;
    int joins;
  } cases[] = {
      {"continuing line",
       {{"A", 4, {{1, 1}, {2, 2}}}, {"B", 4, {{2, 2}, {3, 3}}}},
       "[B/4] 1,1 2,2 3,3 [Labels follow/0]",
       1},
      {"a chain of three becomes one",
       {{"A", 4, {{1, 1}, {2, 2}}}, {"B", 4, {{2, 2}, {3, 3}}}, {"C", 4, {{3, 3}, {4, 4}}}},
       "[C/4] 1,1 2,2 3,3 4,4 [Labels follow/0]",
       2},
      {"colours differ",
       {{"A", 4, {{1, 1}, {2, 2}}}, {"B", 7, {{2, 2}, {3, 3}}}},
       "[A/4] 1,1 2,2 [B/7] 2,2 3,3 [Labels follow/0]",
       0},
      {"begins elsewhere",
       {{"A", 4, {{1, 1}, {2, 2}}}, {"B", 4, {{1, 1}, {3, 3}}}},
       "[A/4] 1,1 2,2 [B/4] 1,1 3,3 [Labels follow/0]",
       0},
      {"headers are never joined",
       {{"A", 4, {}}, {"B", 4, {}}, {"C", 4, {{5, 5}, {6, 6}}}},
       "[A/4] [B/4] [C/4] 5,5 6,6 [Labels follow/0]",
       0},
  };
  for (const Case& c : cases) {
    Session s(MakeMap(c.features));
    const std::string before = Shape(s.Map());
    // Starting at -1 makes the rows that expect 0 joins fail if JoinLines never writes the count.
    int joins = -1;
    JoinLines(s, &joins);
    EXPECT_EQ(joins, c.joins) << c.what;
    // The chain of three takes two joins, but has to be one modification that a single undo takes
    // back.
    ExpectTask(s, before, c.want, c.what);
  }
}

// Points on the box limits stay: 118,110 and 82,90 are kept, while 119,100 is one dot too far and
// goes. The first point of a feature is not dropped for lying outside, as 500,500 shows. "Out"
// would be left with its first point alone, so its header and that point go too.
TEST(TrimTest, RemovesRunsOutsideTheBoxAndKeepsTheEdge) {
  struct Case {
    const char* what;
    std::vector<Feature> features;
    std::string want;
  } cases[] = {
      {"a feature outside from its second point goes whole",
       {{"Out", 4, {{100, 100}, {200, 200}, {300, 300}}},
        {"In", 5, {{100, 100}, {101, 101}, {102, 102}, {103, 103}, {104, 104}}}},
       "[In/5] 100,100 101,101 102,102 103,103 104,104 [Labels follow/0]"},
      {"a first point outside is kept",
       {{"Edge", 4, {{500, 500}, {100, 100}, {101, 101}, {102, 102}, {103, 103}, {104, 104}}}},
       "[Edge/4] 500,500 100,100 101,101 102,102 103,103 104,104 [Labels follow/0]"},
      {"a run in the middle goes; the edge stays",
       {{"Mid",
         4,
         {{100, 100},
          {118, 110},
          {119, 100},
          {130, 100},
          {82, 90},
          {100, 100},
          {101, 101},
          {102, 102}}}},
       "[Mid/4] 100,100 118,110 82,90 100,100 101,101 102,102 [Labels follow/0]"},
  };
  for (const Case& c : cases) {
    Session s(BoxMap(c.features));
    const std::string before = Shape(s.Map());
    // The result is ignored here because these maps have no labels; the next test covers that
    // count.
    Trim(s);
    ExpectTask(s, before, c.want, c.what);
  }
}

TEST(TrimTest, RemovesLabelsOutsideTheRangeAndCountsThat) {
  mapfile::MapData m = BoxMap({{"In", 5, {{100, 100}, {101, 101}}}});
  m.header.lines[mapfile::kRangeMiles].value = 7.5;  // 0.125 degrees north and south
  // A degree of longitude shrinks with the cosine of the latitude, so the east-west limit is wider
  // in degrees, about 0.161 at 39 north. Dividing by 57.296 turns degrees into radians.
  const double lon_limit = 0.125 / std::cos(39 / 57.296);
  // NORTH is 0.2 degrees off, beyond 0.125. EDGE is off by exactly 0.125, which binary floating
  // point holds exactly, and so tests that the limit itself is inside. EAST lies 0.001 degrees
  // past the longitude limit, on the smaller side because west is positive.
  m.labels = {{"IN", 39.05, 77.05, 8},
              {"NORTH", 39.2, 77, 8},
              {"EDGE", 38.875, 77, 8},
              {"EAST", 39, 77 - lon_limit - 0.001, 8}};
  Session s(m);
  const TrimResult r = Trim(s);
  EXPECT_EQ(r.labels_removed, 2);
  ASSERT_EQ(s.Map().LabelCount(), 2);
  EXPECT_EQ(s.Map().LabelAt(1).name, "IN");
  // The labels that stay keep their order and close up, so EDGE moves from third place to second.
  EXPECT_EQ(s.Map().LabelAt(2).name, "EDGE");
  EXPECT_EQ(s.ModificationCount(), 1);  // removing labels alone is a change to save
  ExpectSound(s, "labels");
}

TEST(ScrunchTest, ThinsAStraightLineButKeepsItsEndsAndBreaksLongRemovalRuns) {
  std::vector<Record> line;
  // Twelve points on one diagonal, so every inner point is redundant and only the rules for ends
  // and long runs can keep any.
  for (int k = 1; k <= 12; ++k)
    line.push_back({static_cast<std::int16_t>(k), static_cast<std::int16_t>(k)});
  Session s(MakeMap({{"L", 4, line}}));
  const std::string before = Shape(s.Map());
  int run = 0;
  const ScrunchResult r = Scrunch(s, 1.2, {}, run);
  // p3..p7 go, then the sixth candidate in a row is kept; the second-last and last stay.
  ExpectTask(s, before, "[L/4] 1,1 2,2 8,8 11,11 12,12 [Labels follow/0]", "straight line");
  // Counted the other way, these six are the header and the five points left in the shape above;
  // the closing marker is not among them.
  EXPECT_EQ(r.kept, 1 + 2 + 3);  // the header, the two leads, the candidates p2, p8, p11
}

TEST(ScrunchTest, RatioBelowOneKeepsEveryPointAndARepeatGoes) {
  Session keep(MakeMap({{"L", 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}}}));
  const std::string before = Shape(keep.Map());
  int run = 0;
  // With a ratio of 0.9 even a perfectly straight line loses nothing, so the task must leave no
  // modification and no undo step behind.
  Scrunch(keep, 0.9, {}, run);
  ExpectTask(keep, before, before, "ratio below one");

  // 4,4 repeated: the repeat lies on the next point (dx = dy = 0, ratio = R) and goes.
  Session repeat(MakeMap({{"L", 4, {{1, 1}, {2, 5}, {4, 4}, {4, 4}, {9, 0}, {12, 9}}}}));
  const std::string before_repeat = Shape(repeat.Map());
  // The variable is used again for a second session, so it goes back to 0 to start that one as the
  // first was started.
  run = 0;
  Scrunch(repeat, 1.2, {}, run);
  ExpectTask(repeat, before_repeat, "[L/4] 1,1 2,5 4,4 9,0 12,9 [Labels follow/0]", "repeat");
}

TEST(ConvertTest, ScalesAndShiftsEveryPointAndRefusesWhatCannotBeHeld) {
  Session twice(MakeMap({{"A", 4, {{10, 20}, {30, 40}}}}));
  const std::string before = Shape(twice.Map());
  // The origin stays and the scale goes from 100 to 200 dots a degree, so every coordinate
  // doubles: 10,20 becomes 20,40.
  ConvertResult r = ConvertOrigin(twice, 200, 40, 78);
  EXPECT_TRUE(r.outcome.changed);
  ExpectTask(twice, before, "[A/4] 20,40 60,80 [Labels follow/0]", "twice as fine");

  // The origin moved 0.01 degrees east: a point at X = 1 lands on 0 and is stored as 1.
  Session shift(MakeMap({{"A", 4, {{1, 5}, {50, 5}}}}));
  // 0.01 degrees at 100 dots a degree is one dot, so X 50 becomes 49. A record with X 0 stands for
  // a header, which is why a point landing there has to be moved to 1; zero_ys reports the Y of
  // that point.
  r = ConvertOrigin(shift, 100, 40, 77.99);
  EXPECT_EQ(r.zero_ys, std::vector<int>{5});
  EXPECT_EQ(Shape(shift.Map()), "[A/4] 1,5 49,5 [Labels follow/0]");
  EXPECT_DOUBLE_EQ(shift.Map().Header().OriginLon(), 77.99);
  ExpectSound(shift, "shift");

  // A scale must be positive, and at 100000 dots a degree X 500 would become 500000, far beyond a
  // 16-bit record. A refusal must come before anything is written: points, header scale and
  // modification count all stay as they were.
  for (double ppd : {0.0, -5.0, 100000.0}) {
    Session refused(MakeMap({{"A", 4, {{500, 500}, {501, 501}}}}));
    const std::string as_was = Shape(refused.Map());
    r = ConvertOrigin(refused, ppd, 40, 78);
    EXPECT_FALSE(r.outcome.changed) << ppd;
    EXPECT_FALSE(r.outcome.message.empty()) << ppd;
    EXPECT_EQ(Shape(refused.Map()), as_was) << ppd;
    EXPECT_DOUBLE_EQ(refused.Map().DotsPerDegree(), 100) << ppd;
    EXPECT_EQ(refused.ModificationCount(), 0) << ppd;
  }
}

// The centre is the one BoxMap uses, 39N 77W. Colour 0 brings in every colour.
ImportRequest At(ImportMode mode, int colour = 0) {
  return {mode, colour, 39, 77};
}

TEST(ImportTest, BringsInWhatFitsTheBox) {
  const mapfile::MapData other =
      BoxMap({{"Road", 4, {{100, 100}, {105, 105}, {300, 300}, {110, 108}}},
              {"Far", 7, {{900, 900}, {950, 950}, {990, 990}}},
              {"Dot", 11, {{101, 102}}}});
  struct Case {
    const char* what;
    ImportRequest request;
    std::string want;
  } cases[] = {
      {"same origin and scale: unchanged; outside the box dropped; a far feature goes",
       At(ImportMode::kImport),
       "[Here/5] 90,90 91,91 [Road/4] 100,100 105,105 110,108 [Dot/11] 101,102 "
       "[Labels follow/0]"},
      {"one colour only", At(ImportMode::kImport, 11),
       "[Here/5] 90,90 91,91 [Dot/11] 101,102 [Labels follow/0]"},
      {"an overlay adds nothing", At(ImportMode::kOverlay),
       "[Here/5] 90,90 91,91 [Labels follow/0]"},
  };
  for (const Case& c : cases) {
    Session s(BoxMap({{"Here", 5, {{90, 90}, {91, 91}}}}));
    const std::string before = Shape(s.Map());
    const ImportResult r = ImportMap(s, other, c.request);
    // The overlay row wants the map unchanged, so for that row this also checks that no
    // modification is counted.
    ExpectTask(s, before, c.want, c.what);
    // The result carries lines in overlay mode as well, although the map gains no records; the
    // colour filter cuts them from three to one.
    EXPECT_EQ(r.lines.size(), c.request.colour == 0 ? 3u : 1u) << c.what;
  }
}

TEST(ImportTest, ConvertsScaleLabelsAndRefusesCompressedMaps) {
  mapfile::MapData other = BoxMap({{"Road", 4, {{50, 50}, {51, 52}}}});
  // Coordinates are converted to the receiving map's scale by 100 / 50, so 51,52 is stored as
  // 102,104. FAR is two degrees north of the centre and stays out, while NEAR is 0.01 degrees off.
  other.header.lines[mapfile::kDotsPerDegree].value = 50;  // half as fine, same origin
  other.labels = {{"NEAR", 39.01, 77.01, 8}, {"FAR", 41, 77, 8}};
  Session s(BoxMap({{"Here", 5, {{90, 90}, {91, 91}}}}));
  ImportResult r = ImportMap(s, other, At(ImportMode::kImport));
  EXPECT_EQ(Shape(s.Map()), "[Here/5] 90,90 91,91 [Road/4] 100,100 102,104 [Labels follow/0]");
  EXPECT_EQ(r.labels_added, 1);
  ASSERT_EQ(s.Map().LabelCount(), 1);
  EXPECT_EQ(s.Map().LabelAt(1).name, "NEAR");
  ExpectSound(s, "half scale");

  Session labels_only(BoxMap({{"Here", 5, {{90, 90}, {91, 91}}}}));
  r = ImportMap(labels_only, other, At(ImportMode::kLabels));
  EXPECT_EQ(Shape(labels_only.Map()), "[Here/5] 90,90 91,91 [Labels follow/0]");
  // Shape writes out only the records, so the imported label has to be checked by its count.
  EXPECT_EQ(labels_only.Map().LabelCount(), 1);

  // This same map was imported above, so the flag alone must cause the refusal.
  other.compressed = true;
  Session refused(BoxMap({{"Here", 5, {{90, 90}, {91, 91}}}}));
  r = ImportMap(refused, other, At(ImportMode::kImport));
  EXPECT_EQ(r.outcome.message, kCompressedImportMessage);
  EXPECT_EQ(refused.ModificationCount(), 0);
}

}  // namespace
}  // namespace editor
