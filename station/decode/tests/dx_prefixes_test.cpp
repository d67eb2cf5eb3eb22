// The DX prefix table: reading the file, the prefix key of a callsign, the lookup and the
// position text; and the table shipped with the station.
#include "station/decode/dx_prefixes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace station {
namespace {

struct FixedRandom final : platform::Random {
  double value = 0.5;
  double Uniform() override { return value; }
  void Reseed(double) override {}
};

const char* kTable =
    "#1,42,72\r\n#6,36,120\r\n*3,44,79\r\nEA,40,4\r\nEA6,39,-3\r\nF,47,-2\r\nFG,16,61\r\n"
    "JA,36,-138\r\nKH6,21,158\r\nVK,-25,-135\r\nXX,0,20\r\nZL,-41,-174\r\nZZ,10,200\r\nZZZ,0,"
    "0\r\nEND,0,0\r\n"
    "after,1,1\r\n";

TEST(DxPrefixes, TheFileIsReadToItsEndLine) {
  const std::vector<DxPrefixEntry> table = ParseDxPrefixes(kTable);
  ASSERT_EQ(table.size(), 15u);
  EXPECT_EQ(table[0].prefix, "#1 ");
  EXPECT_EQ(table[0].latitude, 42);
  EXPECT_EQ(table[0].longitude_west, 72);
  EXPECT_EQ(table[4].prefix, "EA6");
  EXPECT_EQ(table[4].longitude_west, -3);
  EXPECT_EQ(table.back().prefix, "END");
}

TEST(DxPrefixes, AFileWithoutItsEndOrTooLongStopsAtTheTable) {
  std::string no_end = "JA,36,-138\nVK,-25,-135";  // no END, no last line end
  EXPECT_EQ(ParseDxPrefixes(no_end).size(), 2u);
  std::string long_file;
  for (int i = 0; i < 600; ++i) long_file += "A" + std::to_string(i % 10) + ",1,1\n";
  EXPECT_EQ(ParseDxPrefixes(long_file).size(), kMaxDxPrefixes);
  // Damaged lines give zero coordinates (no position), never a crash.
  const auto damaged = ParseDxPrefixes("JA\nVK,x,y\nZL,99999999,-1e30\n,,\n");
  ASSERT_EQ(damaged.size(), 4u);
  EXPECT_EQ(damaged[1].latitude, 0);
  EXPECT_EQ(damaged[2].latitude, 32767);
  EXPECT_EQ(damaged[2].longitude_west, -32768);
}

TEST(DxPrefixes, PrefixKeys) {
  struct Case {
    const char* call;
    const char* key;
  } cases[] = {
      {"VE3ABC", "*3"}, {"VA7XY", "*7"},      {"K1ABC", "#1"},    {"KA1ABC", "#1"},
      {"W1AW", "#1"},   {"N6XYZ", "#6"},      {"AA6XY", "#6"},    {"KG4AB", "#4"},
      {"WB6ABC", "#6"}, {"KH6ABC", "KH6ABC"}, {"AH6XX", "AH6XX"}, {"JA1XYZ", "JA1XYZ"},
      {"ve3abc", "*3"}, {"K", "K"},
  };
  for (const Case& c : cases) EXPECT_EQ(DxPrefixKey(c.call), c.key) << c.call;
}

TEST(DxPrefixes, TheLastEntryAtOrBeforeTheKey) {
  const std::vector<DxPrefixEntry> table = ParseDxPrefixes(kTable);
  struct Case {
    const char* key;
    const char* prefix;  // "" for none
  } cases[] = {
      {"#1", "#1 "},     {"#6", "#6 "},    {"*3", "*3 "},    {"EA3ABC", "EA "}, {"EA6XY", "EA6"},
      {"EA8AB", "EA6"},  {"F5ABC", "F  "}, {"FG5AB", "FG "}, {"FR5AB", "FG "},  {"KH6ABC", "KH6"},
      {"jA1xyz", "JA "}, {"ZZ1A", "ZZ "},  {"!", ""},
  };
  for (const Case& c : cases) {
    const DxPrefixEntry* found = FindDxPrefix(table, c.key);
    EXPECT_EQ(found ? found->prefix : "", c.prefix) << c.key;
  }
}

TEST(DxPrefixes, PositionTextsInWholeDegreesSpreadAroundThePoint) {
  const std::vector<DxPrefixEntry> table = ParseDxPrefixes(kTable);
  FixedRandom random;
  struct Case {
    const char* key;
    double fraction;
    const char* text;
  } cases[] = {
      {"#1", 0.5, "4200   N/07200   W"},
      {"#1", 0.0, "4000   N/06900   W"},    // -2 and -3
      {"#1", 0.999, "4400   N/07500   W"},  // +2 and +3
      {"JA1XYZ", 0.5, "3600   N/13800   E"},
      {"VK2XYZ", 0.5, "2500   S/13500   E"},
      {"ZZ1A", 0.5, "1000   N/16000   E"},  // beyond 180 west counts as east
      {"XX1A", 0.5, ""},                    // latitude 0: no position
      {"!", 0.5, ""},                       // before the first entry
  };
  for (const Case& c : cases) {
    random.value = c.fraction;
    EXPECT_EQ(DxPrefixPosition(table, c.key, random), c.text) << c.key << " " << c.fraction;
  }
  EXPECT_EQ(DxPrefixPosition({}, "#1", random), "");
  // A damaged entry far out of range still gives a position text of its 18 characters.
  const std::vector<DxPrefixEntry> damaged = ParseDxPrefixes("QQ,32767,32000\nZZZ,0,0\nEND,0,0");
  EXPECT_EQ(DxPrefixPosition(damaged, "QQ1A", random), "9000   N/04000   E");
}

// The shipped table is in the order the lookup needs, ends in "END" and fits the table; the
// call areas and a few prefixes land where they belong. "END" sorts before most prefixes, so
// an entry "ZZZ" closes the prefixes: a key after the last of them ("ZS") finds it, not "END".
TEST(DxPrefixes, TheShippedTable) {
  std::ifstream in(std::string(KOVA_SHARE_DIR) + "/SYSTEM/dxcalls.dat", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<DxPrefixEntry> table = ParseDxPrefixes(text.str());
  ASSERT_GT(table.size(), 20u);
  ASSERT_LE(table.size(), kMaxDxPrefixes);
  EXPECT_EQ(table.back().prefix, "END");
  EXPECT_EQ(table[table.size() - 2].prefix, "ZZZ");
  for (std::size_t i = 1; i + 1 < table.size(); ++i) {
    EXPECT_LT(table[i - 1].prefix, table[i].prefix) << i;
  }
  struct Case {
    const char* call;
    const char* prefix;
  } cases[] = {{"W1AW", "#1 "},   {"VE3XYZ", "*3 "}, {"JA1ABC", "JA "}, {"KH6XYZ", "KH6"},
               {"DL1ABC", "DL "}, {"G4ABC", "G  "},  {"VK2ABC", "VK "}, {"EA8XY", "EA8"},
               {"ZS6ABC", "ZS "}, {"ZL1ABC", "ZL "}};
  for (const Case& c : cases) {
    const DxPrefixEntry* found = FindDxPrefix(table, DxPrefixKey(c.call));
    ASSERT_NE(found, nullptr) << c.call;
    EXPECT_EQ(found->prefix, c.prefix) << c.call;
  }
}

}  // namespace
}  // namespace station
