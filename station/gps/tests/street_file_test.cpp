/*
 * Checks the street file, one line a station in decimal degrees with west negative: 3853.71N is 38
 * + 53.71 / 60 = 38.89517. A station at zero latitude and longitude is left out.
 */
#include "station/gps/street_file.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace station::gps {
namespace {

TEST(StreetFile, LinesOfTheLastFiftyStationsWithAPosition) {
  Tables tables;
  tables.plist[0].Assign("N0DEMO    251200 @251200/3853.71N/07702.18W-");
  tables.plist[1].Assign("K3EAST    251200 @251200/5130.00N/00007.50E>");
  tables.plist[2].Assign("NOWHERE   251200 @******/0000.00N/00000.00W/");
  tables.p_count = 2;
  EXPECT_EQ(StreetFileText(tables),
            " 38.89517     -77.03633      Type- N0DEMO   \r\n"
            " 51.5          .125          Type> K3EAST   \r\n");

  // Entries 0 to 94 make 95 stations, so the last fifty are 45 to 94: the own station and W44 drop
  // out and W45 is the first kept.
  tables.p_count = 94;
  for (int k = 1; k <= 94; ++k) {
    tables.plist[static_cast<std::size_t>(k)].Assign("W" + std::to_string(k) +
                                                     "        251200 @251200/3853.71N/07702.18W>");
  }
  const std::string text = StreetFileText(tables);
  EXPECT_EQ(text.find("N0DEMO"), std::string::npos);
  EXPECT_NE(text.find(" W45 "), std::string::npos);
  EXPECT_EQ(text.find(" W44 "), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 50);
}

}  // namespace
}  // namespace station::gps
