/*
 * Checks reading and writing of map lists against text built in memory. The same bytes go through
 * the editor's and the station's options, which differ in whether inactive entries are kept and so
 * in when the limit is reached.
 */
#include "mapfile/map_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mapfile {
namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// Covers the awkward entries: a comma inside a comment, a starred name, leading blanks, a blank
// line and a line with missing fields.
const std::string kList =
    Lines({" 39 ,Default LAT                DEFAULT", " 77 ,Default LON", " 300 ,Default range",
           " 0 ,!KOVA1<ABCDEFGHIJKLMNOPQ", "free text", "* BEGIN *",
           "USA.MAP,39.5,96,2048,whole USA, all", "*OLD.MAP,38,77,16,not used",
           "  DC.MAP,38.9,77.03,32,", "", "SHORT.MAP,1,2"});

TEST(MapListTest, ReadsHeadEntriesAndInactiveOnes) {
  const MapListReadResult r = ReadMapList(kList);
  ASSERT_TRUE(r.Ok()) << r.error;
  const MapList& l = r.list;
  EXPECT_EQ(l.DefaultLat(), 39);
  EXPECT_EQ(l.DefaultRange(), 300);
  EXPECT_EQ(l.head[kListFourth].comment, "!KOVA1<ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(l.head[kListDefaultLat].comment, "Default LAT                DEFAULT");
  ASSERT_EQ(l.entries.size(), 4u);
  EXPECT_EQ(l.entries[0], (MapListEntry{"USA.MAP", 39.5, 96, 2048, "whole USA, all"}));
  EXPECT_FALSE(l.entries[1].Active());
  EXPECT_EQ(l.entries[2].name, "DC.MAP");
  EXPECT_EQ(l.entries[3], (MapListEntry{"SHORT.MAP", 1, 2, 0, ""}));
  EXPECT_EQ(l.ActiveCount(), 3u);
  // Models are compared, not bytes, since the blank line and the leading blanks are not kept.
  EXPECT_EQ(ReadMapList(WriteMapList(l)).list, l);

  const MapListReadResult s = ReadMapList(kList, kStationListOptions);
  EXPECT_EQ(s.list.entries.size(), 3u);  // the station drops the inactive entry
}

TEST(MapListTest, LimitsAndFaults) {
  // Odd numbers get a star, so 100 of the 200 entries are active. The editor counts them all and
  // stops at 170.
  std::vector<std::string> lines = {" 1 ,", " 2 ,", " 3 ,", " 4 ,", "* BEGIN *"};
  for (int i = 0; i < 200; ++i)
    lines.push_back((i % 2 ? "*M" : "M") + std::to_string(i) + ",1,2,3,");
  const MapListReadResult editor = ReadMapList(Lines(lines));
  EXPECT_EQ(editor.problem, MapListProblem::kTooManyEntries);
  EXPECT_EQ(editor.list.entries.size(), kMapListMaxEntries);
  const MapListReadResult station = ReadMapList(Lines(lines), kStationListOptions);
  EXPECT_TRUE(station.Ok());  // 100 active entries fit; inactive ones take no place
  EXPECT_EQ(station.list.entries.size(), 100u);

  EXPECT_EQ(ReadMapList(Lines({" 1 ,", " 2 ,"})).problem, MapListProblem::kNoHeader);
  // With no begin line, "X,1,2,3" is taken as free text and not as an entry.
  EXPECT_EQ(ReadMapList(Lines({" 1 ,", " 2 ,", " 3 ,", " 4 ,", "X,1,2,3"})).problem,
            MapListProblem::kNoBegin);
}

}  // namespace
}  // namespace mapfile
