/*
 * Checks which table entries become waypoints and how they are named. Entry 0, the own station,
 * and the entries with "-" or "_" in column 18 give nothing, so five entries leave two sentences,
 * in table order.
 */
#include "station/gps/waypoints.h"

#include <gtest/gtest.h>

namespace station::gps {
namespace {

TEST(Waypoints, OneSentenceAStationNamedByTheLastSixCharacters) {
  Tables tables;
  tables.plist[0].Assign("N0DEMO    251200 @251200/3853.71N/07702.18W-");
  tables.plist[1].Assign("NOCALL-12 251200 @251200/3853.71N/07702.18W>");
  tables.plist[2].Assign("NOCALL    251200 !251200/5130.00S/00007.50E>");
  tables.plist[3].Assign("KILLED    251200 -251200/5130.00S/00007.50E>");
  tables.plist[4].Assign("WX        251200 _251200/5130.00S/00007.50E_");
  tables.p_count = 4;
  const std::vector<std::string> want = {"$GPWPL,3853.71,N,07702.18,W,ALL-12\r\n",
                                         "$GPWPL,5130.00,S,00007.50,E,NOCALL\r\n"};
  EXPECT_EQ(WaypointSentences(tables), want);
}

}  // namespace
}  // namespace station::gps
