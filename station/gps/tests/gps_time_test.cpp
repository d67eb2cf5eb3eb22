/*
 * Checks the two uses of a GPS time field: stamping a report with the UTC day, and finding the
 * correction that locks the PC clock. Both combine a field that carries no date with a PC time, so
 * the cases gather around day, month, year and hour borders.
 */
#include "station/gps/gps_time.h"

#include <gtest/gtest.h>

namespace station::gps {
namespace {

platform::DateTime At(int year, int month, int day, int hour, int minute, double second) {
  return {year, month, day, hour, minute, second};
}

TEST(GpsTimeStamp, TheUtcDayFollowsTheCalendar) {
  struct Case {
    const char* name;
    platform::DateTime pc;
    const char* field;
    bool pc_utc;
    const char* stamp;
  };
  // The zone is -5, so 20:30 on the 15th is 01:30 UTC on the 16th, and the stamp takes that day. A
  // field that cannot be read gives a filler of the same eight characters' width as a stamp.
  const Case cases[] = {
      {"same day", At(2026, 12, 25, 9, 0, 0), "143000", false, "@251430z"},
      {"evening local, next UTC day", At(2026, 12, 15, 20, 30, 0), "013000.00", false, "@160130z"},
      {"end of a 30-day month", At(2026, 4, 30, 20, 30, 0), "013000", false, "@010130z"},
      {"end of February", At(2026, 2, 28, 20, 30, 0), "013000", false, "@010130z"},
      {"leap February", At(2024, 2, 28, 20, 30, 0), "013000", false, "@290130z"},
      {"end of the year", At(2026, 12, 31, 20, 30, 0), "013000", false, "@010130z"},
      {"clock on UTC keeps its day", At(2026, 4, 30, 1, 30, 0), "013000", true, "@300130z"},
      {"missing time", At(2026, 4, 30, 1, 30, 0), "", false, "*******/"},
      {"not a time", At(2026, 4, 30, 1, 30, 0), "12x519", false, "*******/"},
      {"short time", At(2026, 4, 30, 1, 30, 0), "1235", false, "*******/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GpsTimeStamp(c.field, c.pc, c.pc_utc, -5), c.stamp) << c.name;
  }
}

TEST(MinuteLockCorrection, TakesTheSmallestCorrectionSoTheHourStays) {
  struct Case {
    const char* name;
    platform::DateTime pc;
    const char* field;
    double correction_s;
  };
  // Only minutes and seconds count: 10:59:58 against 160002 is 4 s slow, not five hours off.
  // Exactly half an hour could go either way and is taken as +1800.
  const Case cases[] = {
      {"a few seconds slow", At(2026, 1, 1, 10, 20, 10), "152015", 5},
      {"slow across the hour", At(2026, 1, 1, 10, 59, 58), "160002", 4},
      {"fast across the hour", At(2026, 1, 1, 11, 0, 3), "155958", -5},
      {"half an hour", At(2026, 1, 1, 11, 0, 0), "153000", 1800},
  };
  for (const Case& c : cases) {
    const std::optional<double> correction = MinuteLockCorrection(c.field, c.pc);
    ASSERT_TRUE(correction.has_value()) << c.name;
    EXPECT_DOUBLE_EQ(*correction, c.correction_s) << c.name;
  }
  EXPECT_FALSE(MinuteLockCorrection("", At(2026, 1, 1, 0, 0, 0)).has_value());
  // Minute 99 does not exist, so no correction may come back.
  EXPECT_FALSE(MinuteLockCorrection("129900", At(2026, 1, 1, 0, 0, 0)).has_value());
}

}  // namespace
}  // namespace station::gps
