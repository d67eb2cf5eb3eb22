// "?KOVA?" queries heard on the channel: who answers, and after how long.
#include "station/decode/query_responder.h"

#include <gtest/gtest.h>

#include <string>

#include "station/decode/batch/batch_decode.h"

namespace station {
namespace {

// The delay is a fixed part plus a random part in whole seconds. On VHF that is 4 plus the
// fraction of 60, so 0.5 gives 34. HF doubles both, and 0.999 of 120 is 119.88, which counts as
// 119. A result of -1 means no answer at all.
TEST(QueryResponder, AnswerDelayByAreaAndBand) {
  struct Case {
    const char* name;
    QueryArea area;
    double lat, lon_west;
    bool hf, random_delay;
    double fraction, delay;
  };
  const QueryArea bare{};
  // The centre is given in degrees with west positive, then the radius in miles. A position half a
  // degree off on both axes is inside the 50 miles; one whole degree off on either axis is
  // outside.
  const QueryArea near{true, 39.0, 77.0, 50};
  const QueryArea small{true, 39.0, 77.0, 7};
  const Case cases[] = {
      {"bare query, VHF, random part", bare, 39, 77, false, true, 0.5, 4 + 30},
      {"bare query, HF doubles both parts", bare, 39, 77, true, true, 0.999, 8 + 119},
      {"bare query addressed to the station: no random part", bare, 39, 77, false, false, 0.5, 4},
      {"area query in range", near, 39.5, 77.5, false, true, 0.25, 4 + 15},
      {"area query out of range in latitude", near, 40.0, 77.0, false, true, 0.25, -1},
      {"area query out of range in longitude", near, 39.0, 78.0, false, true, 0.25, -1},
      {"an area smaller than 8 miles on VHF answers at once", small, 39.0, 77.0, false, true, 0.9,
       4},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(
        QueryAnswerDelay(c.area, c.lat, c.lon_west, 1.0, c.hf, c.random_delay, c.fraction), c.delay)
        << c.name;
  }
}

// Stands in for the part that would send the answer. The call count matters beside the delay:
// after a refused query the old delay is still here, and an unchanged count is the proof that
// nothing was scheduled.
struct Schedule final : QueryAnswerSchedule {
  double delay = -1, band = 0;
  int calls = 0;
  void AnswerQueryAfter(double delay_s, double band_factor) override {
    delay = delay_s;
    band = band_factor;
    ++calls;
  }
};

// A fixed 0.5 makes the random part exactly half of 60 seconds, so the expected delay can be
// written as 4 + 30.
struct FixedRandom final : platform::Random {
  double value = 0.5;
  double Uniform() override { return value; }
  void Reseed(double) override {}
};

TEST(QueryResponder, QueryLinesFromTheChannel) {
  platform::DateTime at;
  ASSERT_TRUE(ParseAt("2026-12-22 15:30:00", at));
  double lat = 39.0, lon = 77.0, scale = 1.0;
  Schedule schedule;
  FixedRandom random;
  QueryResponder responder(schedule, random, {lat, lon, scale});
  DecodeStation station;
  station.Connect({.queries = &responder});
  station.SetTime(at);
  station.SetOwnStation("NOCALL");
  // Puts the own coordinates into entry 0 from column 26 on. They name the same point as lat and
  // lon above, so the two must be changed together.
  station.tables.plist[0].Put(26, "3900.00N/07700.00W");

  EXPECT_EQ(station.Feed("N3XBF>KOVA:?KOVA?").label, "KOV");
  EXPECT_EQ(schedule.calls, 1);
  EXPECT_DOUBLE_EQ(schedule.delay, 4 + 30);
  EXPECT_DOUBLE_EQ(schedule.band, 1);
  // Area queries around the own position: 50 miles reach it, a point 3 degrees north does not.
  station.Feed("N3XBF>KOVA:?KOVA? 39.1 ,-77.1  , 50");
  // The query writes west longitude with a minus sign, unlike QueryArea, where west is positive.
  // Reading -77.1 without turning the sign would put the centre on the other side of the globe and
  // leave the count at 1.
  EXPECT_EQ(schedule.calls, 2);
  station.Feed("N3XBF>KOVA:?KOVA? 42   ,-77    , 50");
  EXPECT_EQ(schedule.calls, 2);
  // Upper or lower case.
  station.Feed("N3XBF>KOVA:?kova?");
  EXPECT_EQ(schedule.calls, 3);
  // The query out of range is counted as well: four queries were decoded, though just three were
  // answered.
  EXPECT_EQ(station.state.report_counts.at("query").decoded, 4);
}

}  // namespace
}  // namespace station
