/*
 * Exercises the clocks, the date and time texts, the tone recorder and the seeded random numbers.
 * The virtual clock moves only through Wait, Idle and Set, so the cases built on it can compare
 * times closely and take no real time. The recorder holds a reference to the clock it is given, so
 * each test declares the clock first. The real clock runs on by itself, and its test allows a few
 * seconds of difference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/clock/clock.h"
#include "platform/clock/real/real_clock.h"
#include "platform/clock/virtual/virtual_clock.h"
#include "platform/random/seeded_random.h"
#include "platform/sound/headless/recording_sound.h"

namespace platform {
namespace {

TEST(VirtualClock, MovesOnlyWhenTheProgramWaitsOrIdles) {
  VirtualClock clock(DateTime{2023, 12, 31, 23, 59, 50.5});
  EXPECT_DOUBLE_EQ(clock.SecondsSinceMidnight(), 86390.5);
  EXPECT_DOUBLE_EQ(clock.SecondsSinceMidnight(), 86390.5);  // reading does not move it
  // One Idle is 0.01 s. With the 10 s wait that follows, 86390.5 becomes 86400.51, which is 0.51 s
  // into the next day.
  clock.Idle();
  EXPECT_NEAR(clock.SecondsSinceMidnight(), 86390.51, 1e-9);
  clock.Wait(10);  // past midnight into the new year
  const DateTime t = clock.Now();
  EXPECT_EQ(DateText(t), "01-01-2024");
  EXPECT_EQ(TimeText(t), "00:00:00");
  EXPECT_NEAR(clock.SecondsSinceMidnight(), 0.51, 1e-6);
  // Bad delays let no time pass.
  for (double bad : {-5.0, std::nan(""), 1e300}) clock.Wait(bad);
  EXPECT_NEAR(clock.SecondsSinceMidnight(), 0.51, 1e-6);
  clock.Set(DateTime{2024, 2, 29, 12, 30, 0});
  EXPECT_EQ(DateText(clock.Now()), "02-29-2024");
  EXPECT_DOUBLE_EQ(clock.SecondsSinceMidnight(), 45000);
  // A 20-second prompt timeout polled with Idle takes 2000 polls and no real time.
  const double start = clock.SecondsSinceMidnight();
  int polls = 0;
  while (clock.SecondsSinceMidnight() - start < 20) {
    clock.Idle();
    ++polls;
  }
  EXPECT_NEAR(polls, 2000, 1);
}

TEST(RealClock, SetKeepsAnOffset) {
  RealClock clock;
  clock.Set(DateTime{2001, 7, 4, 9, 15, 0});
  const DateTime t = clock.Now();
  EXPECT_EQ(DateText(t), "07-04-2001");
  EXPECT_NEAR(clock.SecondsSinceMidnight(), 9 * 3600 + 15 * 60, 5);
}

TEST(ClockTexts, CalendarAndParsing) {
  // Seconds are cut off, not rounded: 9.99 shows as 09.
  EXPECT_EQ(TimeText(DateTime{2024, 1, 1, 7, 5, 9.99}), "07:05:09");
  const auto t = ParseDateTime("2024-03-01 06:07:08");
  ASSERT_TRUE(t);
  EXPECT_EQ(DateText(*t), "03-01-2024");
  EXPECT_EQ(TimeText(*t), "06:07:08");
  EXPECT_TRUE(ParseDateTime("2024-03-01T06:07"));
  EXPECT_TRUE(ParseDateTime("2024-03-01"));
  for (const char* bad : {"2023-02-29 00:00:00", "2024-13-01", "noon", "2024-01-01 25:00:00"}) {
    EXPECT_FALSE(ParseDateTime(bad)) << bad;
  }
  // Day arithmetic across a leap day.
  const double s = CivilSeconds(DateTime{2024, 2, 28, 12, 0, 0}) + 86400;
  EXPECT_EQ(DateText(FromCivilSeconds(s)), "02-29-2024");
}

// 18.2 ticks are one second and 9.1 are half of one, so the rest starts at 1.0 and the clock ends
// at 1.5.
TEST(RecordingSound, KeepsTheTonesAndTakesTheirTime) {
  VirtualClock clock(DateTime{2024, 1, 1, 0, 0, 0});
  RecordingSound sound(clock);
  sound.Tone(800, 18.2);
  sound.Tone(0, 9.1);  // a rest
  ASSERT_EQ(sound.Tones().size(), 2u);
  EXPECT_DOUBLE_EQ(sound.Tones()[0].hz, 800);
  EXPECT_DOUBLE_EQ(sound.Tones()[0].at_s, 0);
  EXPECT_NEAR(sound.Tones()[1].at_s, 1.0, 1e-9);
  EXPECT_NEAR(clock.SecondsSinceMidnight(), 1.5, 1e-9);
}

TEST(RecordingSound, KeepsOnlyTheLatestTonesButCountsThemAll) {
  VirtualClock clock(DateTime{2024, 1, 1, 0, 0, 0});
  RecordingSound sound(clock);
  // 20487 tones. The recorder drops 4096 whenever a tone finds 8192 stored, so 4103 remain and the
  // oldest of them is number 16384. Each tone's frequency is its serial number, which lets the
  // checks below spot a gap; a length of 0 leaves the clock alone.
  const std::size_t played = 5 * RecordingSound::kKeptTones + 7;
  for (std::size_t i = 0; i < played; ++i) sound.Tone(static_cast<double>(i), 0);
  EXPECT_EQ(sound.ToneCount(), played);
  ASSERT_GE(sound.Tones().size(), RecordingSound::kKeptTones);
  EXPECT_LE(sound.Tones().size(), 2 * RecordingSound::kKeptTones);
  EXPECT_DOUBLE_EQ(sound.Tones().back().hz, static_cast<double>(played - 1));
  // Oldest first and without a gap: the kept ones are the last ones played.
  const std::vector<ToneRecord>& kept = sound.Tones();
  EXPECT_DOUBLE_EQ(kept.front().hz, static_cast<double>(played - kept.size()));
  sound.ClearTones();
  EXPECT_EQ(sound.ToneCount(), 0u);
}

TEST(SeededRandom, RepeatableAndInRange) {
  SeededRandom a(42), b(42), c(43);
  double sum = 0;
  for (int i = 0; i < 1000; ++i) {
    const double x = a.Uniform();
    EXPECT_EQ(x, b.Uniform());
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 1);
    sum += x;
  }
  EXPECT_NEAR(sum / 1000, 0.5, 0.05);
  EXPECT_NE(a.Uniform(), c.Uniform());
}

}  // namespace
}  // namespace platform
