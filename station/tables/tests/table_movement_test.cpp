// The movement test reads the position filter as the settings hold it at each record, and
// notes a changed station that carries the alarm flag.
#include "station/tables/movement_test.h"

#include <gtest/gtest.h>

namespace station {
namespace {

TEST(TableMovementTest, FollowsTheFilterAndNotesTheAlarmStation) {
  Tables tables;
  Settings settings;
  tables.p_count = 2;
  tables.plist[1].Assign("AB1CD     010000 @010000z4903.50N/07201.75W>000/000 comment");
  tables.plist[2].Assign("KC2XY    A010000 @010000z4903.50N/07201.75W>000/000 comment");
  TableMovementTest test(tables, settings);
  const common::Record80 small_move("AB1CD     010000 @010000z4903.53N/07201.75W>000/000 comment");
  EXPECT_FALSE(test.Moved(1, small_move));
  settings.position_filter = false;
  EXPECT_TRUE(test.Moved(1, small_move));
  EXPECT_EQ(tables.kept.alarm_station, -1);

  EXPECT_TRUE(test.Moved(
      2, common::Record80("KC2XY     010000 @010000z4904.50N/07201.75W>000/000 comment")));
  EXPECT_EQ(tables.kept.alarm_station, 2);
}

}  // namespace
}  // namespace station
