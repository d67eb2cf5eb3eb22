// The decoder's tables of cases: each row is a received line fed to a fresh batch station
// after the row's setup lines, with the label it gets, the P-List entry it updates and what
// that entry holds afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/basic_string.h"
#include "station/decode/batch/batch_decode.h"

namespace station::testing {

struct DecodeRow {
  const char* name;
  std::vector<std::string> setup;
  std::string line;
  const char* label;
  int index;
  std::string record;  // trailing blanks removed; "" = no update
};

// The station every row starts from: NOCALL on 2026-12-22 15:30:00, so the received time is
// 221530.
inline void StartRowStation(DecodeStation& station) {
  platform::DateTime at;
  ASSERT_TRUE(ParseAt("2026-12-22 15:30:00", at));
  station.SetTime(at);
  station.SetOwnStation("NOCALL");
}

// Feeds a row's setup lines, then its line, and checks the outcome against the row (a
// DecodeRow, or a table's own row with the same fields and more).
template <typename Row>
void ExpectRow(DecodeStation& station, const Row& row) {
  for (const auto& line : row.setup) station.Feed(line);
  const LineOutcome out = station.Feed(row.line);
  EXPECT_EQ(out.label, row.label) << row.name;
  EXPECT_EQ(out.index, row.index) << row.name;
  EXPECT_EQ(std::string(common::TrimRight(out.record)), row.record) << row.name;
}

}  // namespace station::testing
