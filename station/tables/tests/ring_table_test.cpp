#include "station/tables/ring_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "station/tables/station_tables.h"

namespace station {
namespace {

using common::Record80;

constexpr std::size_t kN = 97;
using Ring = RingTable<int, kN, 1, 94>;
using Plain = std::array<int, kN>;

// The block copy the ring stands in for: entries k..last-1 take k+1..last.
void PlainShiftDown(Plain& a, std::size_t k, std::size_t last) {
  if (k >= last || last >= kN) return;
  std::copy(a.begin() + static_cast<std::ptrdiff_t>(k) + 1,
            a.begin() + static_cast<std::ptrdiff_t>(last) + 1,
            a.begin() + static_cast<std::ptrdiff_t>(k));
}

void ExpectSame(const Ring& ring, const Plain& plain, int step) {
  for (std::size_t i = 0; i < kN; ++i) {
    ASSERT_EQ(ring[i], plain[i]) << "index " << i << " after step " << step;
  }
}

// Drops of entry 1 over the whole ring (also reaching into the scratch entries past it), moves
// from the middle, and writes, many times round the ring: every index reads what a plain array
// treated with block copies reads.
TEST(RingTable, ShiftsAsBlockCopiesDoAcrossManyWraps) {
  struct Shift {
    std::size_t k, last;
  };
  const std::vector<Shift> shifts = {
      {1, 94}, {1, 95}, {1, 96}, {1, 94}, {40, 94}, {1, 93}, {2, 94}, {94, 95}, {0, 94}, {1, 1},
  };
  Ring ring;
  Plain plain{};
  int next = 1;
  for (std::size_t i = 0; i < kN; ++i) ring[i] = plain[i] = next++;
  for (int step = 0; step < 1000; ++step) {
    const Shift s =
        step % 3 == 0 ? shifts[static_cast<std::size_t>(step / 3) % shifts.size()] : Shift{1, 94};
    ring.ShiftDown(s.k, s.last);
    PlainShiftDown(plain, s.k, s.last);
    // The entry that became free takes a new value, as a new station would.
    const std::size_t written = std::min<std::size_t>(s.last, 94);
    ring[written] = plain[written] = next++;
    ExpectSame(ring, plain, step);
  }
}

TEST(RingTable, IteratesAndComparesByIndexNotSlot) {
  Ring turned;
  Ring still;
  for (std::size_t i = 0; i < kN; ++i) turned[i] = static_cast<int>(i);
  for (int drop = 0; drop < 150; ++drop) {
    turned.ShiftDown(1, 94);
    turned[94] = 1000 + drop;
  }
  for (std::size_t i = 0; i < kN; ++i) still[i] = turned[i];
  EXPECT_EQ(turned, still);
  const std::vector<int> walked(turned.begin(), turned.end());
  ASSERT_EQ(walked.size(), kN);
  for (std::size_t i = 0; i < kN; ++i) EXPECT_EQ(walked[i], still[i]) << i;
  for (int& v : turned) v = 7;
  EXPECT_TRUE(std::all_of(turned.begin(), turned.end(), [](int v) { return v == 7; }));
}

// The scan over runs of slots finds what a scan index by index finds, wherever the ring stands
// and whatever part of the table it covers.
TEST(RingTable, FirstIndexFindsTheFirstMatchInIndexOrder) {
  Ring ring;
  Plain plain{};
  for (std::size_t i = 0; i < kN; ++i) ring[i] = plain[i] = static_cast<int>(i % 10);
  struct Range {
    std::size_t first, last;
  };
  const Range ranges[] = {{0, 96}, {1, 94}, {0, 0}, {3, 50}, {90, 96}, {95, 96}, {60, 200}};
  for (int drop = 0; drop < 120; ++drop) {
    for (const Range r : ranges) {
      for (int value = 0; value < 11; ++value) {
        int expected = -1;
        for (std::size_t i = r.first; i <= std::min<std::size_t>(r.last, kN - 1); ++i) {
          if (plain[i] == value) {
            expected = static_cast<int>(i);
            break;
          }
        }
        ASSERT_EQ(ring.FirstIndex(r.first, r.last, [value](int v) { return v == value; }), expected)
            << "value " << value << " in " << r.first << ".." << r.last << " after " << drop;
      }
    }
    ring.ShiftDown(1, 94);
    PlainShiftDown(plain, 1, 94);
    ring[94] = plain[94] = (drop * 7) % 10;
  }
}

int Number(const Record80& entry) {
  return std::stoi(std::string(entry.Mid(3, 7)));
}

// A full P-List and LATEST list fed many more stations than they hold, with a delete from the
// middle now and then: each station's timers, path line and heard counts stay on its entry.
TEST(RingTable, ParallelColumnsStayWithTheirEntries) {
  Tables t;
  t.plist[0].Assign("NOCALL");
  t.latest[0].Assign("NOCALL");
  std::string label;
  for (int n = 1; n <= 400; ++n) {
    const std::string call = "ST" + std::to_string(n);
    const int k = AddStation(t, call, "010000", label);
    t.object_timers[static_cast<std::size_t>(k)] = n;
    t.object_intervals[static_cast<std::size_t>(k)] = 2.0 * n;
    const int row = AddLatest(t, call, "010000", label);
    t.paths[static_cast<std::size_t>(row)].Assign("path of " + call);
    for (int c = 0; c < n % 4; ++c) CountHeard(t, row, 12);
    if (n % 97 == 0) {
      ASSERT_TRUE(DeleteStation(t, 30));
      ASSERT_TRUE(DeleteLatest(t, 50, /*dx_mode=*/false));
    }
  }
  ASSERT_EQ(t.p_count, kMaxEntries);
  ASSERT_EQ(t.latest_count, kMaxEntries);
  EXPECT_EQ(Number(t.plist[94]), 400);
  EXPECT_EQ(t.plist[0].Mid(1, 6), "NOCALL");
  for (int i = 1; i <= kMaxEntries; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const int n = Number(t.plist[u]);
    EXPECT_EQ(t.object_timers[u], n) << i;
    EXPECT_EQ(t.object_intervals[u], 2.0 * n) << i;
    const int m = Number(t.latest[u]);
    EXPECT_EQ(t.paths[u].Trimmed(), "path of ST" + std::to_string(m)) << i;
    EXPECT_EQ(t.heard_log[static_cast<std::size_t>(t.hour_column)][u], m % 4) << i;
    if (i > 1) {
      EXPECT_LT(Number(t.plist[u - 1]), n) << "oldest first";
    }
  }
  EXPECT_EQ(FindStation(t, "ST400"), 94);
  EXPECT_EQ(FindLatest(t, "ST350"), FindStation(t, "ST350"));
}

TEST(RingTable, ACopyOfTheTablesIsItsOwn) {
  Tables t;
  std::string label;
  for (int n = 1; n <= 200; ++n) AddStation(t, "ST" + std::to_string(n), "010000", label);
  Tables copy = t;
  EXPECT_EQ(copy.plist, t.plist);
  for (int n = 201; n <= 230; ++n) AddStation(copy, "ST" + std::to_string(n), "010000", label);
  EXPECT_EQ(Number(t.plist[94]), 200);
  EXPECT_EQ(Number(t.plist[1]), 107);
  EXPECT_EQ(Number(copy.plist[94]), 230);
  EXPECT_EQ(Number(copy.plist[1]), 137);
  copy = t;
  EXPECT_EQ(copy.plist, t.plist);
  EXPECT_EQ(FindStation(copy, "ST150"), 44);
}

}  // namespace
}  // namespace station
