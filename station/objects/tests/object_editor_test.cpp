// The editor driven by typed answers, as the operator gives them: a new object, an edited
// station becoming an own object, the own station, an area object, refusals and locked inputs.
#include "station/objects/object_editor.h"

#include <gtest/gtest.h>

#include "station/core/links/testing/quiet_cursor.h"
#include "station/core/screen/testing/fake_platform.h"
#include "station/state/station_views.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

struct FakeCursor final : public testing::QuietCursor {
  std::vector<int> shown;
  void ShowStation(int index) override { shown.push_back(index); }
};

// The DF bearing questions, answered with a fixed bearing.
struct FakeDf final : DfInputs {
  int asked = 0;
  void EnterDfBearing() override {}
  void EnterPowerHeightGain() override {}
  void EnterOwnHeading() override {}
  void EnterDfBearingInto(common::Record80& record) override {
    ++asked;
    record.Put(45, "/090/030/100/408");
  }
};

// Applies the way the station update step does: the record merged into its entry.
struct MergingApplier final : EditApplier {
  explicit MergingApplier(Tables& t) : tables(t) {}
  Tables& tables;
  int applied = 0;
  void ApplyEdit(int index, const common::Record80& record) override {
    ++applied;
    MergeRecord(tables, index, record, false);
  }
};

class ObjectEditorTest : public ::testing::Test {
 protected:
  ObjectEditorTest()
      : screen_(platform_, ScreenEnvOf(s_)),
        applier_(s_.tables),
        editor_({s_.tables, s_.settings, s_.loop, s_.maps.view, s_.cursor, s_.transmit,
                 s_.transmit.stamps},
                screen_, cursor_, applier_, df_) {
    screen_.Relayout();
    s_.transmit.stamps = {"221415", "221415 ", "221415z"};
    s_.tables.plist[0].Assign("N0DEMO    221400 @221400z3853.71N/07702.18W-kova demo station");
    s_.tables.plist[1].Assign("W3XBA     221407 !******/3854.43N/07702.21W-Home station");
    s_.tables.p_count = 1;
    platform_.fake_clock->now_s = 14 * 3600;
  }
  void Keys(const std::string& text) { platform_.keys->Type(text); }
  const common::Record80& Entry(int i) { return s_.tables.plist[static_cast<std::size_t>(i)]; }

  testing::FakePlatform platform_;
  StationState s_;
  Screen screen_;
  FakeCursor cursor_;
  FakeDf df_;
  MergingApplier applier_;
  ObjectPositionEditor editor_;
};

TEST_F(ObjectEditorTest, AddObjectAtTheCursor) {
  s_.cursor.pending_position = "3900.00N/07700.00W";
  // Position kept, name, symbol kept, course, speed, comment, day-time, confirmation.
  Keys("\r\rMyObj\r\r5\r1234\rMeet here\r1215\rY");
  editor_.AddObject();
  ASSERT_EQ(s_.tables.p_count, 2);
  const common::Record80& e = Entry(2);
  EXPECT_EQ(e.Mid(1, 9), "MyObj    ");
  EXPECT_EQ(e.At(18), '+');
  EXPECT_EQ(e.Mid(19, 7), "001215z");  // a six-character stamp leaves column 25
  EXPECT_EQ(e.Mid(26, 18), "3900.00N/07700.00W");
  EXPECT_EQ(e.Mid(45, 8), "005/234/");
  EXPECT_EQ(e.Mid(53, 9), "Meet here");  // as typed
  EXPECT_EQ(s_.tables.object_intervals[2], 5);
  EXPECT_EQ(s_.tables.object_timers[2], platform_.fake_clock->now_s);
  EXPECT_EQ(cursor_.shown, std::vector<int>{2});
}

TEST_F(ObjectEditorTest, AnEmptyNameOrANoAddsNothing) {
  Keys("\r\r\r");
  editor_.AddObject();
  Keys("\r\rObj\r\r\r\r\r\rN");
  editor_.AddObject();
  EXPECT_EQ(s_.tables.p_count, 1);
  EXPECT_EQ(applier_.applied, 0);
}

TEST_F(ObjectEditorTest, EditedStationBecomesAnOwnObjectAtThePendingPosition) {
  Keys("\r\r\r\rS\rY");
  editor_.EditStation(1, "3901.00N/07701.00W");
  const common::Record80& e = Entry(1);
  EXPECT_EQ(e.At(18), '+');
  EXPECT_EQ(e.Mid(26, 18), "3901.00N/07701.00W");
  EXPECT_EQ(e.Mid(19, 7), "******/");        // "S" keeps the stamp
  EXPECT_EQ(e.Mid(45, 12), "Home station");  // ENTER keeps the comment
}

TEST_F(ObjectEditorTest, OwnStationKeepsItsTypeAndIsDueAtOnce) {
  s_.cursor.first_run_prompt_pending = true;
  s_.transmit.position_due_s = 99999;
  Keys("\r\r\r\r\rY");
  editor_.EditStation(0, "");
  EXPECT_EQ(Entry(0).At(18), '@');
  EXPECT_EQ(s_.transmit.position_due_s, platform_.fake_clock->now_s);
  EXPECT_EQ(s_.settings.position_interval_s, 5);
  EXPECT_FALSE(s_.cursor.first_run_prompt_pending);
}

TEST_F(ObjectEditorTest, RefusedOrLockedEditsLeaveTheTableAlone) {
  const common::Record80 before = Entry(1);
  Keys("\r\r\r\r\rN");
  editor_.EditStation(1, "3901.00N/07701.00W");
  s_.settings.inputs_locked = true;
  Keys("\r\r\r\r\rY");
  editor_.EditStation(1, "3901.00N/07701.00W");
  EXPECT_EQ(Entry(1), before);
  EXPECT_EQ(applier_.applied, 0);
  // Keys other than Y and N ask again.
  s_.settings.inputs_locked = false;
  Keys("\r\r\r\r\rxY");
  editor_.EditStation(1, "");
  EXPECT_EQ(applier_.applied, 1);
}

TEST_F(ObjectEditorTest, ADfStationGetsItsBearingAskedAndItsCommentAfterTheDfFields) {
  s_.tables.plist[1].Assign("W3XBA     221407 !******/3854.43N/07702.21W\\Fox hunt");
  Keys("\r\r\r\r\rS\rY");
  editor_.EditStation(1, "");
  EXPECT_EQ(df_.asked, 1);
  EXPECT_EQ(Entry(1).Mid(45, 16), "/090/030/100/408");
}

TEST_F(ObjectEditorTest, AreaObject) {
  s_.tables.plist[1].PutChar(44, 'l');
  MapView& v = s_.maps.view;
  v.centre_latitude = 39.1;
  v.centre_longitude = 77.1;
  v.cursor_latitude = 39;
  v.cursor_longitude = 77;
  // Box, filled, a colour out of range asked again, then 12.
  Keys("\rBY16\r12\r\r\rY");
  editor_.EditStation(1, "");
  EXPECT_EQ(Entry(1).Mid(45, 7), "9121212");
  // A line with the centre east of the cursor has no fill question and is shape 6.
  v.centre_longitude = 76.9;
  Keys("\rL4\r\r\rY");
  editor_.EditStation(1, "");
  EXPECT_EQ(Entry(1).Mid(45, 7), "612/412");
}

}  // namespace
}  // namespace station
