// The TLM page's rows from ALL-list telemetry lines and definition messages, compared with a
// golden text page (KOVA_UPDATE_GOLDEN=1 rewrites it; look at it before committing), and the
// rules behind it.
#include "station/telemetry/telemetry_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace station {
namespace {

void AddAll(Tables& t, const std::string& line) {
  ++t.all_count;
  t.all[static_cast<std::size_t>(t.all_count)].Assign(line);
}

std::string Page(const std::vector<PageRow>& rows, int text_rows) {
  std::vector<std::string> screen(static_cast<std::size_t>(text_rows), std::string(80, ' '));
  for (const PageRow& r : rows) {
    std::string& line = screen[static_cast<std::size_t>(r.row - 1)];
    line.replace(static_cast<std::size_t>(r.column - 1),
                 std::min(r.text.size(), 80 - static_cast<std::size_t>(r.column - 1)), r.text);
  }
  std::string out;
  for (const std::string& line : screen)
    out += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  return out;
}

TEST(TelemetryPage, DefaultsAndDefinitionsGolden) {
  Tables t;
  MessageState m;
  AddAll(t, "KB1ZZZ    221530 T#005,199,000,255,073,123,01101001");
  AddAll(t, "AB1CD     221531 Monitoring 146.52");
  AddAll(t, "AB1CD     221532 T#MIC,065,066,067,068,---");
  // Traffic-log definitions (keyword at 13, list from 18), the EQNS of an outgoing message
  // (keyword at 14, list from 19): A1 is 0.1 v, A2 is 2 v + 5.
  m.traffic[1].Assign(
      "KB1ZZZ>ALL  PARM.Batt,Temp,Pres,Wind,Rain,Door,Pump,Lamp,Fan,Heat,AC,Gen,Alm");
  m.traffic[2].Assign("KB1ZZZ>ALL  UNIT.V,F,mb,mph,in,open,on,on,on,on,on,on,on{3");
  m.traffic[3].Assign("KB1ZZZ>ALL  BITS.10110000,Weather shed{4");
  m.outgoing_count = 1;
  m.outgoing[1].text = "KB1ZZZ   :   EQNS.0,.1,0,0,2,5,0,1,0,0,1,0,0,1,0";

  const TelemetryDefinitions defs = ReadDefinitions(m);
  EXPECT_EQ(defs.bits, "10110000,Weather shed");
  const std::string page = Page(TelemetryPageRows(t, defs, 25), 25);
  const std::string golden_path =
      std::string(std::getenv("KOVA_SOURCE_DIR") ? std::getenv("KOVA_SOURCE_DIR") : ".") +
      "/station/telemetry/tests/data/tlm_page.txt";
  if (std::getenv("KOVA_UPDATE_GOLDEN") != nullptr) std::ofstream(golden_path) << page;
  std::ifstream in(golden_path);
  ASSERT_TRUE(in) << golden_path;
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(page, golden.str()) << page;
}

TEST(TelemetryPage, RowsByRule) {
  Tables t;
  const TelemetryDefinitions defaults;
  AddAll(t, "KB1ZZZ    221530 T#005,199,000,255,073,123,11111111");
  const std::vector<PageRow> rows = TelemetryPageRows(t, defaults, 25);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].text, " KOVA TELEMETRY FOR DEFAULT TITLE");
  // Unscaled values; every bit 1 shows every name.
  EXPECT_EQ(rows[4].row, 7);
  EXPECT_EQ(rows[4].text,
            "005 1530 199      0       255   73    123   1st  2nd  3rd  4th 5th 6th 7th 8th ");
}

TEST(TelemetryPage, AsManyLinesAsFit) {
  Tables t;
  for (int i = 0; i < 20; ++i)
    AddAll(t, "KB1ZZZ    221530 T#0" + std::to_string(10 + i) + ",1,2,3,4,5,0");
  const TelemetryDefinitions defaults;
  // 25 rows: lines at rows 7, 9, ..., 21 (the bottom two rows stay free); 43 rows: 16 lines.
  const std::vector<PageRow> small = TelemetryPageRows(t, defaults, 25);
  EXPECT_EQ(small.size(), 4u + 8u);
  EXPECT_EQ(small.back().row, 21);
  EXPECT_EQ(small[4].text.substr(0, 3), "029");  // newest first
  EXPECT_EQ(TelemetryPageRows(t, defaults, 43).size(), 4u + 16u);
}

TEST(TelemetryPage, ListFields) {
  EXPECT_EQ(ListField("a,b,c", 1), "b");
  EXPECT_EQ(ListField("a,b,c", 5), "c");    // too short: the last field again
  EXPECT_EQ(ListField("a,b,c{5", 2), "c");  // the message number is no part of it
  EXPECT_EQ(ListField("", 3), "");
}

}  // namespace
}  // namespace station
