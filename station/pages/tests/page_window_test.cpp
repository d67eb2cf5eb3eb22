/*
 * Checks the page arithmetic on plain numbers, without a screen or a station. The cases sit mostly
 * at the edges, where a count just fills a page or a column range runs out.
 */
#include "station/pages/page_window.h"

#include <gtest/gtest.h>

namespace station {
namespace {

TEST(PageWindow, StartIsResetAndEndKeptWithinTheCount) {
  struct Case {
    int start, count, want_start, want_end;
  };
  // {16, 17} is a second page with a single entry, {32, 17} starts past the count and goes back to
  // the first page, and {0, 0} is an empty table.
  for (const Case& c : {Case{0, 5, 0, 5}, Case{0, 40, 0, 16}, Case{16, 17, 16, 17},
                        Case{32, 17, 0, 16}, Case{-16, 30, 0, 16}, Case{0, 0, 0, 0}}) {
    PageWindow w{c.start, 0};
    FitWindow(w, c.count);
    EXPECT_EQ(w.start, c.want_start) << c.start << " of " << c.count;
    EXPECT_EQ(w.end, c.want_end) << c.start << " of " << c.count;
  }
}

TEST(PageWindow, PageNumberOnlyPastOnePage) {
  EXPECT_EQ(PageNumberText({0, 16}, 16), "");
  EXPECT_EQ(PageNumberText({0, 16}, 17), "Pg 1 of 2 ");
  EXPECT_EQ(PageNumberText({16, 17}, 17), "Pg 2 of 2 ");
  // (32 + 14) / 16 + 1 is 3, and 60 / 16 + 1 is 4.
  EXPECT_EQ(PageNumberText({32, 48}, 60), "Pg 3 of 4 ");
}

TEST(PageWindow, HeardCells) {
  EXPECT_EQ(HeardCell(0), " . ");
  EXPECT_EQ(HeardCell(7), " 7 ");
  EXPECT_EQ(HeardCell(99), "99 ");
}

TEST(PageWindow, HeardColumnsNewestFirstNeverBelowOne) {
  EXPECT_EQ(HeardColumns(5), (std::vector<int>{5, 4, 3, 2, 1}));
  // 25 - 22 is 3, so the columns 25 to 3 make 23.
  const std::vector<int> full = HeardColumns(25);
  ASSERT_EQ(full.size(), 23u);
  EXPECT_EQ(full.front(), 25);
  EXPECT_EQ(full.back(), 3);
  EXPECT_TRUE(HeardColumns(0).empty());
}

TEST(PageWindow, BodyStaysAboveThePromptRows) {
  EXPECT_EQ(LastBodyRow(25, true), 22);
  EXPECT_EQ(LastBodyRow(25, false), 23);
  EXPECT_EQ(LastBodyRow(43, false), 41);
}

}  // namespace
}  // namespace station
