// Every editing command on small maps, with the invariants checked after each step and the
// undo history taking each change back.
#include "editor/model/commands.h"

#include "editor/tests/edit_sequence.h"
#include "editor/tests/small_maps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace editor {
namespace {

// Records count from 1: Road's header is 1 and its points 2 to 4, Water's header is 5 and its
// points 6 and 7, and the end marker is 8. The record numbers in the cases below rest on this
// layout.
const std::vector<Feature> kTwoRoads = {{"Road", 4, {{5, 5}, {6, 6}, {7, 7}}},
                                        {"Water", 11, {{20, 20}, {21, 21}}}};

// Setting the record alone would leave the feature number behind, so the position is normalised
// before a test compares it.
Session Start(const std::vector<Feature>& features, int record) {
  Session s(MakeMap(features));
  s.Position().record = record;
  s.NormalisePosition();
  return s;
}

// Runs a command, checks the result, then checks that undo gives the map back and redo the
// result again.
void CheckWithUndo(Session& s, const std::function<Outcome(Session&)>& command,
                   const std::string& want, const char* what) {
  // Map and position are both taken before the command runs, because undo has to restore the two
  // together.
  const std::string before = Shape(s.Map());
  const EditPosition before_pos = s.Position();
  const Outcome o = command(s);
  EXPECT_TRUE(o.changed) << what << ": " << o.message;
  EXPECT_EQ(Shape(s.Map()), want) << what;
  ExpectSound(s, what);
  const EditPosition after_pos = s.Position();
  // A failed ASSERT returns from this helper only, and the calling test goes on. It is used here
  // because the comparisons after it mean nothing if the undo did not happen.
  ASSERT_TRUE(s.UndoLast()) << what;
  EXPECT_EQ(Shape(s.Map()), before) << what << " undone";
  EXPECT_EQ(s.Position(), before_pos) << what << " undone";
  ASSERT_TRUE(s.RedoNext()) << what;
  EXPECT_EQ(Shape(s.Map()), want) << what << " redone";
  // Redo takes the position from the stored command rather than running the command again, so it
  // must match the one noted after the first run.
  EXPECT_EQ(s.Position(), after_pos) << what << " redone";
}

TEST(CommandsTest, EachCommandChangesTheMapAndUndoes) {
  struct Case {
    const char* what;
    int record;
    std::function<Outcome(Session&)> command;
    std::string want;
    int want_record;
  } cases[] = {
      {"add after a middle point", 3,
       [](Session& s) {
         // The point goes in behind the current record 3, so it becomes record 4 and the position
         // moves onto it.
         return AddPoint(s, {9, 9});
       },
       "[Road/4] 5,5 6,6 9,9 7,7 [Water/11] 20,20 21,21 [Labels follow/0]", 4},
      {"add after a feature's last point", 4,
       [](Session& s) {
         // Record 5 was Water's header. The new point must land in front of it and so stay in
         // Road.
         return AddPoint(s, {9, 9});
       },
       "[Road/4] 5,5 6,6 7,7 9,9 [Water/11] 20,20 21,21 [Labels follow/0]", 5},
      {"move", 2,
       [](Session& s) {
         return MovePoint(s, {1, 2});
       },
       "[Road/4] 1,2 6,6 7,7 [Water/11] 20,20 21,21 [Labels follow/0]", 2},
      {"delete a middle point", 3, [](Session& s) { return DeletePoint(s); },
       "[Road/4] 5,5 7,7 [Water/11] 20,20 21,21 [Labels follow/0]", 3},
      {"delete a last point steps back", 4, [](Session& s) { return DeletePoint(s); },
       "[Road/4] 5,5 6,6 [Water/11] 20,20 21,21 [Labels follow/0]", 3},
      {"delete either point of a two-point feature", 6, [](Session& s) { return DeletePoint(s); },
       "[Road/4] 5,5 6,6 7,7 [Labels follow/0]", 4},
      {"kill the first feature", 3, [](Session& s) { return KillFeature(s); },
       "[Water/11] 20,20 21,21 [Labels follow/0]", 2},
      {"kill the last feature", 7, [](Session& s) { return KillFeature(s); },
       "[Road/4] 5,5 6,6 7,7 [Labels follow/0]", 4},
      {"colour", 6, [](Session& s) { return SetFeatureColour(s, 12); },
       "[Road/4] 5,5 6,6 7,7 [Water/12] 20,20 21,21 [Labels follow/0]", 6},
      {"split shares the point", 3, [](Session& s) { return SplitFeature(s); },
       "[Road/4] 5,5 6,6 [Road/14] 6,6 7,7 [Water/11] 20,20 21,21 [Labels follow/0]", 5},
      {"new feature before the end marker", 3,
       [](Session& s) {
         // The new header takes record 8, where the end marker stood, so its first point is 9
         // wherever the position was before.
         return BeginFeature(s, "Creek", 3, {{30, 30}});
       },
       "[Road/4] 5,5 6,6 7,7 [Water/11] 20,20 21,21 [Creek/3] 30,30 [Labels follow/0]", 9},
      {"reference marker", 3,
       [](Session& s) {
         // Three points follow the header at 8, and the position ends on the last of them, record
         // 11.
         return BeginFeature(s, "Ref Point", 14, {{30, 30}, {30, 29}, {31, 29}});
       },
       "[Road/4] 5,5 6,6 7,7 [Water/11] 20,20 21,21 [Ref Point/14] 30,30 30,29 31,29 "
       "[Labels follow/0]",
       11},
  };
  for (const Case& c : cases) {
    // A fresh session for each case keeps the record numbers valid and stops one failure from
    // spoiling the next case.
    Session s = Start(kTwoRoads, c.record);
    CheckWithUndo(s, c.command, c.want, c.what);
    // Checked after the undo and redo in the helper, so this is the position that redo brought
    // back.
    EXPECT_EQ(s.Position().record, c.want_record) << c.what;
  }
}

TEST(CommandsTest, DeletingTheOnlyPointsOfAFeatureLeavesThePositionOnAPoint) {
  // The only point of a one-point feature, then the last points of the first feature.
  Session s = Start({{"Lone", 7, {{3, 3}}}, {"Road", 4, {{5, 5}, {6, 6}, {7, 7}}}}, 2);
  // Lone holds records 1 and 2, so removing both moves Road down to header 1 and points 2 to 4.
  // Record 2 is then a point again and the position can stay there.
  CheckWithUndo(s, DeletePoint, "[Road/4] 5,5 6,6 7,7 [Labels follow/0]", "one-point feature");
  EXPECT_EQ(s.Position().record, 2);
  // The first delete leaves 6,6 and 7,7. The second would leave a single point, so the whole
  // feature goes and the map has no points at all.
  ASSERT_TRUE(DeletePoint(s).changed);
  ASSERT_TRUE(DeletePoint(s).changed);
  ExpectSound(s, "first feature down to one point");
  EXPECT_EQ(Shape(s.Map()), "[Labels follow/0]");  // its last point went with it
  // The plus sign turns each lambda into a plain function pointer. Without it the lambdas would
  // have different types and could not share one braced list.
  for (auto* command :
       {+[](Session& x) { return DeletePoint(x); },
        +[](Session& x) {
          return AddPoint(x, {1, 1});
        },
        +[](Session& x) {
          return MovePoint(x, {1, 1});
        },
        +[](Session& x) { return KillFeature(x); }, +[](Session& x) { return SplitFeature(x); },
        +[](Session& x) { return SetFeatureColour(x, 3); }}) {
    const Outcome o = command(s);  // a map without points: refused, not a crash
    EXPECT_FALSE(o.changed);
    EXPECT_EQ(o.message, kNoPointMessage);
    EXPECT_EQ(Shape(s.Map()), "[Labels follow/0]");
  }
}

TEST(CommandsTest, RefusalsLeaveTheMapAsItWas) {
  // Holds the exact message for each refusal; an empty string means that the command must refuse
  // without any text.
  struct Case {
    const char* what;
    int record;
    std::function<Outcome(Session&)> command;
    std::string message;
  } cases[] = {
      {"add at X = 0", 3,
       [](Session& s) {
         return AddPoint(s, {0, 9});
       },
       "X=0!!!"},
      {"move onto X = 0", 3,
       [](Session& s) {
         return MovePoint(s, {0, 9});
       },
       "X=0!!!"},
      {"split at a first point", 2, SplitFeature,
       "Split only between the first and the last point of a feature."},
      {"split at a last point", 4, SplitFeature,
       "Split only between the first and the last point of a feature."},
      {"new feature without a name", 3,
       [](Session& s) {
         return BeginFeature(s, "", 3, {{1, 1}});
       },
       ""},
      {"new feature in colour 16", 3,
       [](Session& s) {
         // Colours 16 and 0 test the allowed range from above and from below.
         return BeginFeature(s, "A", 16, {{1, 1}});
       },
       ""},
      {"new feature in colour 0", 3,
       [](Session& s) {
         return BeginFeature(s, "A", 0, {{1, 1}});
       },
       ""},
      {"colour out of range", 3, [](Session& s) { return SetFeatureColour(s, 0); }, ""},
      {"label with a comma", 3,
       [](Session& s) {
         return AddLabel(s, {"A,B", 39, 77, 8});
       },
       "A label name cannot hold a comma: label not added."},
      {"zero map range", 3, [](Session& s) { return SetMapRange(s, 0); }, ""},
  };
  for (const Case& c : cases) {
    Session s = Start(kTwoRoads, c.record);
    const std::string before = Shape(s.Map());
    const Outcome o = c.command(s);
    EXPECT_FALSE(o.changed) << c.what;
    EXPECT_EQ(o.message, c.message) << c.what;
    EXPECT_EQ(Shape(s.Map()), before) << c.what;
    // A count of 0 shows that the refused command left no entry on the undo stack, which an
    // unchanged map alone would not prove.
    EXPECT_EQ(s.ModificationCount(), 0) << c.what;
    ExpectSound(s, c.what);
  }
}

TEST(CommandsTest, TableLimitsRefuseAdditions) {
  // 18000 records: one feature of 17998 points, its header and the end marker.
  std::vector<Record> many;
  // X starts at 1 because a record with X = 0 would be taken for a header, and 17998 still fits in
  // 16 bits.
  for (int i = 1; i <= 17998; ++i) many.push_back({static_cast<std::int16_t>(i), 1});
  Session full = Start({{"Long", 4, many}}, 3);
  ASSERT_EQ(full.Map().RecordCount(), 18000);
  // Adding a point needs one free record, while a new feature or a split needs two, one of them
  // for a header. Each must be refused whole, leaving the count at 18000.
  EXPECT_FALSE(AddPoint(full, {5, 5}).changed);
  EXPECT_FALSE(BeginFeature(full, "More", 3, {{5, 5}}).changed);
  EXPECT_FALSE(SplitFeature(full).changed);
  EXPECT_EQ(full.Map().RecordCount(), 18000);
  ExpectSound(full, "full records");

  std::vector<Feature> features(1899, Feature{"F", 4, {{1, 1}, {2, 2}}});
  Session names = Start(features, 2);  // 1899 features + the end marker = 1900 names
  // These features take 1899 x 3 + 1 = 5698 records, far below 18000, so it can only be the name
  // limit that refuses this one.
  const Outcome o = BeginFeature(names, "One more", 3, {{5, 5}});
  EXPECT_FALSE(o.changed);
  EXPECT_EQ(o.message, "The map is full (1900 names): nothing added.");
  EXPECT_FALSE(SplitFeature(names).changed);
  ExpectSound(names, "full names");

  Session labels = Start(kTwoRoads, 2);
  // The labels may share a name and a place; the limit is on their number, so 199 go in and the
  // next is refused.
  for (int i = 0; i < 199; ++i) ASSERT_TRUE(AddLabel(labels, {"L", 39, 77, 8}).changed);
  EXPECT_FALSE(AddLabel(labels, {"L200", 39, 77, 8}).changed);
  EXPECT_EQ(labels.Map().LabelCount(), 199);
}

TEST(CommandsTest, NewFeatureOnANewMap) {
  Session s(mapfile::NewMap(40, 78, 100));
  ExpectSound(s, "new map");
  // A map without points refuses the other point and feature commands, but beginning a feature
  // must work there, since it is how the first point gets in.
  ASSERT_TRUE(BeginFeature(s, "Main St", 7, {{12, 34}}).changed);
  EXPECT_EQ(Shape(s.Map()), "[Main St/7] 12,34 [Labels follow/0]");
  ExpectSound(s, "after EDIT-N");
  // The header takes record 1 and the point record 2, the lowest record a position may have.
  EXPECT_EQ(s.Position().record, 2);
  ASSERT_TRUE(AddPoint(s, {13, 35}).changed);
  EXPECT_EQ(Shape(s.Map()), "[Main St/7] 12,34 13,35 [Labels follow/0]");
}

TEST(CommandsTest, ClearSinglePoints) {
  // An empty feature, a one-point feature and a colour-0 feature.
  mapfile::MapData m = MakeMap({{"Empty", 4, {}},
                                {"Road", 7, {{5, 5}, {6, 6}}},
                                {"Single", 3, {{9, 9}}},
                                {"Next", 10, {{11, 11}, {12, 12}}},
                                {"Black", 0, {{1, 1}, {2, 2}}}});
  // The session gets a copy of m, which leaves the original for the comparison after the undo.
  Session s(m);
  std::vector<int> passes;
  ASSERT_TRUE(ClearSinglePoints(s, &passes).changed);
  // The empty header keeps its colour and name and takes Road's points; the single point
  // leads the feature that followed, whose name went with its header.
  EXPECT_EQ(Shape(s.Map()),
            "[Empty/4] 5,5 6,6 [Single/3] 9,9 11,11 12,12 [Black/15] 1,1 2,2 [Labels follow/0]");
  EXPECT_EQ(passes, (std::vector<int>{1}));
  ExpectSound(s, "clear");
  passes.clear();
  // The map is already in its cleared form, so a second run finds nothing and must not add a
  // command to the history.
  EXPECT_FALSE(ClearSinglePoints(s, &passes).changed);  // nothing left to remove
  EXPECT_TRUE(passes.empty());
  ASSERT_TRUE(s.UndoLast());
  // One undo has to take back the whole clearing, so a second one finds an empty history. This
  // also shows that the run without effect was not stored.
  EXPECT_FALSE(s.UndoLast());
  EXPECT_EQ(s.Map().Data().records, m.records);
}

TEST(CommandsTest, LabelsAndHeader) {
  Session s = Start(kTwoRoads, 2);
  ASSERT_TRUE(AddLabel(s, {"TOWN", 39.5, 77.5, 16}).changed);
  ASSERT_TRUE(MoveLabel(s, 1, 39.25, 77.25).changed);
  ASSERT_TRUE(SetLabelRange(s, 1, 64).changed);
  EXPECT_EQ(s.Map().LabelAt(1), (Label{"TOWN", 39.25, 77.25, 64}));
  // Labels count from 1 and there is just one, so number 2 is refused and adds nothing to the
  // modification count.
  EXPECT_FALSE(KillLabel(s, 2).changed);
  ASSERT_TRUE(KillLabel(s, 1).changed);
  EXPECT_EQ(s.Map().LabelCount(), 0);
  ASSERT_TRUE(SetMapCentre(s, 38, 76).changed);
  ASSERT_TRUE(SetMapRange(s, 25).changed);
  EXPECT_EQ(s.Map().Header().CentreLat(), 38);
  EXPECT_EQ(s.Map().Header().RangeMiles(), 25);
  // Four label commands and two header commands went through; the refused KillLabel is not among
  // them.
  EXPECT_EQ(s.ModificationCount(), 6);
  // The condition does the work: each test undoes one command until none is left.
  while (s.UndoLast()) {
  }
  EXPECT_EQ(s.ModificationCount(), 0);
  // Compares the complete map data, so header values and labels must be restored as well as the
  // points.
  EXPECT_EQ(s.Map().Data(), MakeMap(kTwoRoads));

  // An X of 3000 is too large for the compressed form, while the small coordinates of kTwoRoads
  // fit and are accepted further down.
  Session far = Start({{"Far", 4, {{3000, 5}, {6, 6}}}}, 2);
  const Outcome o = SetCompressed(far, true);
  EXPECT_EQ(o.message, "POINTS OUT OF RANGE.  CANNOT COMPRESS");
  EXPECT_FALSE(far.Map().Compressed());
  ASSERT_TRUE(SetCompressed(s, true).changed);
  EXPECT_TRUE(s.Map().Compressed());
}

TEST(CommandsTest, ModificationCountIsTheDistanceFromTheSave) {
  Session s = Start(kTwoRoads, 3);
  EXPECT_EQ(s.ModificationCount(), 0);
  AddPoint(s, {9, 9});
  AddPoint(s, {10, 10});
  EXPECT_EQ(s.ModificationCount(), 2);
  s.Undo().MarkClean();  // saved here
  EXPECT_EQ(s.ModificationCount(), 0);
  s.UndoLast();
  EXPECT_EQ(s.ModificationCount(), 1);
  s.RedoNext();
  EXPECT_EQ(s.ModificationCount(), 0);
  s.UndoLast();
  DeletePoint(s);  // a new branch: the saved state can no longer be reached by undo or redo
  // The save was at 2 and one undo left 1 command done, so the new push sets the saved point to
  // -1. With 2 commands done the count is now 3.
  EXPECT_GT(s.ModificationCount(), 0);
  while (s.UndoLast()) {
  }
  // With all commands undone the count is 0 + 1, still not zero, because the saved state lay on
  // the branch that was cut off.
  EXPECT_GT(s.ModificationCount(), 0);

  Session mended(MakeMap(kTwoRoads));
  mended.Replace(MakeMap(kTwoRoads), true);
  // The history is empty here, so the 1 comes from the unsaved mark alone.
  EXPECT_EQ(mended.ModificationCount(), 1);
}

// Command sequences the edits fuzzer once found faulty (a map file, a NUL, command bytes).
TEST(CommandsTest, ReplaysSequencesTheFuzzerFound) {
  const char* source = std::getenv("KOVA_SOURCE_DIR");
  // Without the source directory the data cannot be found, so the test is skipped rather than
  // failed.
  if (source == nullptr) GTEST_SKIP() << "KOVA_SOURCE_DIR not set";
  const std::filesystem::path dir = std::filesystem::path(source) / "editor/tests/data";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Searching backwards from position 0 can match only at the start of the name, so this passes
    // over files without the prefix.
    if (entry.path().filename().string().rfind("fuzz_", 0) != 0) continue;
    // Binary mode keeps the bytes as they are; the sequences hold a NUL and arbitrary command
    // bytes that text mode could alter on some platforms.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(RunEditSequence(bytes.str()), "") << entry.path();
    ++files;
  }
  // Guards against a pass that checked nothing, for instance when the data files were moved or
  // renamed.
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace editor
