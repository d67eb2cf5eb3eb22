/*
 * Plays texts through SendMorse into a recording sound driven by a virtual clock, so the tests
 * need not wait for the tones. The recorded tones are compared as patterns of units and against
 * the clock, and the table is checked directly.
 */
#include "station/extras/morse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/clock/virtual/virtual_clock.h"
#include "platform/sound/headless/recording_sound.h"

namespace station {
namespace {

// The tones as text, one letter per unit: "=" tone, "_" rest; "?" for any other length.
std::string Pattern(const std::vector<platform::ToneRecord>& tones, double unit) {
  std::string out;
  for (const platform::ToneRecord& t : tones) {
    const double units = t.ticks / unit;
    const long whole = std::lround(units);
    // Returning at the first odd length keeps the good part before it, so a failed comparison
    // shows where the timing went wrong.
    if (std::fabs(units - whole) > 1e-9 || whole < 1) return out + "?";
    // Neighbouring rests run together: "E" has 1 unit of rest after its dot and 3 after the
    // character, which reads "=____".
    out += std::string(static_cast<std::size_t>(whole), t.hz == kMorseToneHz ? '=' : '_');
  }
  return out;
}

struct MorseCase {
  const char* name;
  const char* text;
  double speed_wpm;
  double unit_ticks;
  std::string pattern;
};

TEST(Morse, TimingOfTextsAndSpeeds) {
  const MorseCase cases[] = {
      {"dot", "E", 15, 1, "=____"},
      {"dash", "T", 15, 1, "===____"},
      {"letter", "A", 30, 0.5, "=_===____"},
      {"lower case sounds as capitals", "a", 30, 0.5, "=_===____"},
      {"unknown characters skipped", "#E%", 15, 1, "=____"},
      {"word space is 15 units", "E E", 15, 1, "=____" + std::string(15, '_') + "=____"},
      {"digit", "5", 20, 0.75, "=_=_=_=_=____"},
      {"speed 0 sends at 5", "E", 0, 3, "=____"},
      {"speed below 5 sends at 5", "E", 3, 3, "=____"},
      {"no text", "", 15, 1, ""},
  };
  for (const MorseCase& c : cases) {
    platform::VirtualClock clock;
    platform::RecordingSound sound(clock);
    EXPECT_DOUBLE_EQ(MorseUnitTicks(c.speed_wpm), c.unit_ticks) << c.name;
    SendMorse(sound, c.text, c.speed_wpm);
    // The pattern is measured with the expected unit from the case, not with the result of
    // MorseUnitTicks, so tones sent at a wrong speed cannot match by sharing the error.
    EXPECT_EQ(Pattern(sound.Tones(), c.unit_ticks), c.pattern) << c.name;
  }
}

TEST(Morse, TestTextTakesItsTimeOnTheClock) {
  platform::VirtualClock clock;
  platform::RecordingSound sound(clock);
  const double start = clock.SecondsSinceMidnight();
  SendMorse(sound, "test de N0CALL", 15);
  // Every tone starts when the one before ended.
  double ticks = 0;
  for (const platform::ToneRecord& t : sound.Tones()) {
    EXPECT_NEAR(t.at_s, start + ticks / platform::kTicksPerSecond, 1e-4);  // microsecond clock
    // Added after the check, so that during it the sum covers only the tones before this one.
    ticks += t.ticks;
  }
  // test: T 4+3, E 2+3, S 6+3, T 4+3 = 28 (and so on for the rest, at one unit a tick).
  const std::string pattern = Pattern(sound.Tones(), 1);
  EXPECT_EQ(pattern.substr(0, 28), "===____=____=_=_=____===____");
  // A word space: the 15 units of the blank after the 1 + 3 that end a character.
  EXPECT_NE(pattern.find("=" + std::string(19, '_') + "="), std::string::npos);
  EXPECT_NEAR(clock.SecondsSinceMidnight() - start, ticks / platform::kTicksPerSecond, 1e-4);
}

TEST(Morse, TableHoldsEveryCharacterOnce) {
  std::string seen;
  for (std::string_view entry : MorseTable()) {
    // A second entry for a character would never be used, because MorseElements returns the first
    // match.
    EXPECT_EQ(seen.find(entry[0]), std::string::npos) << entry;
    seen += entry[0];
    for (char element : entry.substr(1))
      EXPECT_NE(std::string(".- ").find(element), std::string::npos);
  }
  // The first blank is the character itself; the other three are its gap elements.
  EXPECT_EQ(MorseTable()[0], "    ");
  EXPECT_EQ(MorseElements('?'), "..--..");
  EXPECT_EQ(MorseElements('0'), "-----");
  EXPECT_EQ(MorseElements(','), "--..--");
}

}  // namespace
}  // namespace station
