#include "station/tables/call_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "station/tables/station_tables.h"

namespace station {
namespace {

using common::Record80;

// What the index stands in for: the first index of first..last whose columns 1-9 hold the call.
int ScanFor(const RecordList& list, std::size_t first, std::size_t last, const std::string& call) {
  const CallKey key(call);
  for (std::size_t i = first; i <= last && i < RecordList::size(); ++i) {
    if (CallKey(list[i]) == key) return static_cast<int>(i);
  }
  return -1;
}

std::string CallNumber(int n) {
  return n == 0 ? std::string() : "ST" + std::to_string(n);  // 0: a blank callsign
}

// A list written every way the station writes its lists (whole entries, columns 1-9 alone,
// the tail alone, through iterators, ring turns, moves from the middle, whole copies), settled
// at random moments or not at all: every lookup answers what a scan answers. Few callsigns,
// so most keys are in the list several times.
TEST(CallIndex, FindsWhatAScanFindsWhateverWroteTheList) {
  std::mt19937 rng(7);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (const bool settle : {true, false}) {
    RecordList list;
    for (int step = 0; step < 6000; ++step) {
      const auto i = static_cast<std::size_t>(pick(97));
      switch (pick(8)) {
        case 0:
          list[i].Assign(CallNumber(pick(40)) + "         221530 >status");
          break;
        case 1:
          list[i].PutField(1, 9, CallNumber(pick(40)));
          break;
        case 2:
          list[i].Put(11, "221531");  // the tail only: the callsign stays
          break;
        case 3:
          list.ShiftDown(1, static_cast<std::size_t>(94 + pick(3)));
          break;
        case 4:
          list.ShiftDown(i, static_cast<std::size_t>(pick(97)));
          break;
        case 5:
          if (pick(20) == 0) {
            for (Record80& entry : list) entry.PutChar(9, static_cast<char>('0' + pick(3)));
          }
          break;
        case 6:
          if (pick(50) == 0) list = RecordList(list);
          break;
        default: {
          Record80& held = list[i];
          held.PutField(1, 9, CallNumber(pick(40)));
          break;
        }
      }
      if (settle && pick(3) == 0) list.SettleCalls();
      for (int probe = 0; probe < 3; ++probe) {
        const std::string call = CallNumber(pick(42));
        const auto first = static_cast<std::size_t>(pick(3));
        const auto last = static_cast<std::size_t>(pick(97));
        ASSERT_EQ(list.FirstWithCall(first, last, CallKey(call)), ScanFor(list, first, last, call))
            << "call '" << call << "' in " << first << ".." << last << " at step " << step;
      }
    }
  }
}

// The finds of the tables through a full P-List and LATEST list, settled between stations as
// the received lines are: a station found is the one added, a station dropped is not found.
TEST(CallIndex, TablesFindStationsAcrossDropsAndDeletes) {
  Tables t;
  t.plist[0].Assign("NOCALL");
  std::string label;
  for (int n = 1; n <= 500; ++n) {
    SettleCallIndex(t);
    const std::string call = "ST" + std::to_string(n);
    ASSERT_EQ(FindStationFromPacket(t, call, false), -1) << call;
    const int k = AddStation(t, call, "010000", label);
    AddLatest(t, call, "010000", label);
    ASSERT_EQ(FindStation(t, call), k);
    ASSERT_EQ(FindLatest(t, call), t.latest_count);
    if (n % 37 == 0) {
      ASSERT_TRUE(DeleteStation(t, 20));
    }
  }
  SettleCallIndex(t);
  EXPECT_EQ(FindStation(t, "NOCALL"), 0);
  EXPECT_EQ(FindStationFromPacket(t, "NOCALL", false), -1);
  EXPECT_EQ(FindStation(t, "ST500"), t.p_count);
  EXPECT_EQ(FindStation(t, "ST300"), -1);
  EXPECT_EQ(FindLatest(t, "ST450"), 44);
}

}  // namespace
}  // namespace station
