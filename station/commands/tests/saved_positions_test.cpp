// The columns of an object kept where the own station stands: its position, symbol, course and
// comment, standing still.
#include <gtest/gtest.h>

#include "station/commands/dispatcher.h"

namespace station::commands {
namespace {

TEST(StandingObjectColumns, KeepsTheCourseWhereThereIsOneAndStandsStill) {
  struct Case {
    const char* name;
    const char* own_from_26;
    const char* columns;
  };
  for (const Case& c : {
           Case{"course and speed", "3854.00N/07700.00W>090/035Test rig",
                "3854.00N/07700.00W>090/zroTest rig"},
           Case{"a GPS placeholder", "3854.00N/07700.00W>GGA/NULon the road",
                "3854.00N/07700.00W>000/zroon the road"},
           Case{"a PHG text", "3854.00N/07700.00W#PHG5132 digi", "3854.00N/07700.00W#000/zro digi"},
           Case{"no fields at all", "3854.00N/07700.00W-", "3854.00N/07700.00W-000/zro"},
       }) {
    common::Record80 own("N0DEMO");
    own.Put(26, c.own_from_26);
    const std::string columns = StandingObjectColumns(own);
    EXPECT_EQ(columns.size(), 55u) << c.name;  // columns 26 to 80
    EXPECT_EQ(std::string(common::TrimRight(columns)), c.columns) << c.name;
  }
}

}  // namespace
}  // namespace station::commands
