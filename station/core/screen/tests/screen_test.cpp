// The screen routines on a real text grid and framebuffer with a fake keyboard, clock and sound.
#include "station/core/screen/screen.h"
#include "station/state/station_views.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "station/core/screen/testing/fake_platform.h"

namespace station {
namespace {

using testing::FakePlatform;
using Played = testing::RecordingSound::Played;

// Drives a real Screen over a fake platform and checks what reaches the text grid, the
// framebuffer, the tone list and the station state. A test queues keys or changes settings, calls
// one screen routine, then reads rows and pixels back. Time passes only when the code under test
// idles or waits, so timeouts run at once. Googletest builds a new fixture for each test, so keys,
// tones and settings don't carry over, and each test starts at 25 rows.
class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() : screen(platform, ScreenEnvOf(state)) { screen.SetTextRows(25); }
  const PixelRows& Px() { return screen.Px(); }
  // Rows count from 1, but the returned string counts from 0: screen column 17 is index 16.
  std::string Row(int row) { return platform.text->RowText(row); }
  int Pixel(double x, double y) {
    return platform.framebuffer.Get(0, static_cast<int>(x), static_cast<int>(y));
  }

  // Screen keeps references to the platform and the state, so both are declared before it: they
  // are built first and destroyed last.
  FakePlatform platform;
  StationState state;
  Screen screen;
};

TEST_F(ScreenTest, MessageFieldsAreCutAndPaddedToTheirWidth) {
  screen.ShowLongMessage("A VERY LONG MESSAGE THAT DOES NOT FIT IN ITS FIELD AT ALL", 14);
  // One leading blank plus the first 33 characters of the message fill the 34 columns.
  EXPECT_EQ(Row(1).substr(16, 34), " A VERY LONG MESSAGE THAT DOES NOT");
  EXPECT_EQ(Row(1)[50], ' ');
  EXPECT_EQ(Pixel(132, 5), 14);
  EXPECT_EQ(Pixel(402, 14), 14);
  // A shorter message must also blank what the longer one left behind.
  screen.ShowLongMessage("SHORT", 0);
  EXPECT_EQ(Row(1).substr(16, 34), " SHORT                            ");

  screen.ShowShortMessage(" Getting NMEA fix... and more", 10);
  EXPECT_EQ(Row(1).substr(59, 20), " Getting NMEA fix...");
  EXPECT_EQ(Pixel(404, 0), 10);
  EXPECT_EQ(Pixel(639, 14), 10);
}

TEST_F(ScreenTest, TextModeSilencesTopRowAndSoundsButNotPrompts) {
  screen.SetTextMode(true);
  EXPECT_TRUE(platform.fake_display->text_mode);
  screen.ShowLongMessage("HIDDEN", 14);
  screen.ShowShortMessage("HIDDEN", 14);
  EXPECT_EQ(Row(1).find("HIDDEN"), std::string::npos);
  for (int n = 1; n <= 14; ++n) screen.Alert(n);
  EXPECT_TRUE(platform.fake_sound->tones.empty());
  platform.keys->Type("abc\r");
  EXPECT_EQ(screen.AskText("Question"), "ABC");
  // Clearing also ends text mode, in the state and on the display.
  screen.ClearScreen();
  EXPECT_FALSE(state.screen.text_mode);
  EXPECT_FALSE(platform.fake_display->text_mode);
}

TEST_F(ScreenTest, StatusWarningTakesTheStatusRow) {
  screen.ShowStatusWarning(std::string(90, 'W'), 12);
  EXPECT_EQ(Row(24), std::string(80, 'W'));
  // At 14 pixels a row, row 24 spans y 322 (23 * 14) to 335 (24 * 14 - 1).
  EXPECT_EQ(Pixel(0, 322), 12);
  EXPECT_EQ(Pixel(639, 335), 12);
}

TEST_F(ScreenTest, AskLineAnswers) {
  struct Case {
    const char* typed;
    const char* answer;
    double number;
    const char* as_typed;
  };
  const std::vector<Case> cases = {
      {"\r", "", 77, ""},              // empty keeps the number
      {"12ab\r", "12AB", 12, "12ab"},  // leading digits are the number
      {"-5\r", "-5", -5, "-5"},
      {"Wx\r", "WX", 0, "Wx"},              // no number gives 0
      {"n0\bcall\r", "NCALL", 0, "ncall"},  // backspace deletes
  };
  for (const auto& c : cases) {
    platform.keys->Type(c.typed);
    // AskLine overwrites the prompt with the typed answer, so each pass needs a new one.
    std::string prompt = "Enter something";
    std::string answer;
    // 77 is a marker: it survives only if AskLine leaves the number alone, as it must for a bare
    // ENTER. "Wx" has to replace it with 0.
    double number = 77;
    screen.AskLine(prompt, answer, number);
    EXPECT_EQ(answer, c.answer) << c.typed;
    EXPECT_EQ(number, c.number) << c.typed;
    EXPECT_EQ(prompt, c.as_typed) << c.typed;
    EXPECT_EQ(Row(23), std::string(80, ' ')) << "prompt row blanked after the answer";
    EXPECT_EQ(Pixel(0, 307), 0) << "box redrawn in the after-input colour";
  }
}

TEST_F(ScreenTest, AskLineShowsThePromptWhileWaiting) {
  // The keyboard ends the script while the prompt waits: the prompt and its box are visible.
  platform.keys->Type("ab");
  // With no ENTER queued the prompt would never finish. Throwing on the empty queue stops it
  // midway, with the question and "ab" still on screen.
  platform.keys->end_when_empty = true;
  std::string prompt = "Enter your radio CALLSIGN", answer;
  double number = 0;
  EXPECT_THROW(screen.AskLine(prompt, answer, number), platform::EndOfScript);
  EXPECT_EQ(Row(23).substr(0, 30), " Enter your radio CALLSIGN? ab");
  EXPECT_EQ(Pixel(0, 307), 14);
  EXPECT_EQ(Pixel(639, 322), 14);
}

TEST_F(ScreenTest, ALongAnswerIsKeptWholeAndScrollsOnItsRow) {
  // A prompt that leaves 20 columns: the 60-character answer is neither cut nor spilled onto
  // the next row; the row shows its last characters while it is typed.
  const std::string prompt_text(55, 'P');
  std::string answer_text;
  // Six blocks of ten characters, each ending in its own digit, so a shifted or cut answer is
  // noticed.
  for (int i = 0; i < 6; ++i) answer_text += "abcdefghi" + std::to_string(i);
  platform.keys->Type(answer_text + "x\b");
  platform.keys->end_when_empty = true;
  std::string prompt = prompt_text, answer;
  double number = 0;
  EXPECT_THROW(screen.AskLine(prompt, answer, number), platform::EndOfScript);
  const std::string row = Row(23);
  EXPECT_EQ(row.substr(0, 58), " " + prompt_text + "? ");
  // The blank, 55 P's and "? " use indexes 0 to 57. The next 21 show the end of the answer,
  // "3abcdefghi4abcdefghi5".
  EXPECT_EQ(row.substr(58, 21), answer_text.substr(answer_text.size() - 21));
  EXPECT_EQ(row[79], ' ') << "the backspace took the x off the end";
  EXPECT_EQ(Row(24).find('a'), std::string::npos) << "nothing spilled onto the next row";

  // The first call ended by exception and returned no answer. This second run ends with ENTER to
  // check that the part scrolled out of view is still returned.
  platform.keys->end_when_empty = false;
  platform.keys->Type(answer_text + "\r");
  prompt = prompt_text;
  screen.AskLine(prompt, answer, number);
  EXPECT_EQ(prompt, answer_text);
}

TEST_F(ScreenTest, AskLineWithXIsANotice) {
  std::string prompt = "CONGRATS!!!", answer = "X";
  double number = 3;
  // No keys are queued, so the call can return only if it doesn't wait for input.
  screen.AskLine(prompt, answer, number);
  EXPECT_EQ(Row(23).substr(0, 12), " CONGRATS!!!");
  EXPECT_EQ(answer, "X");
  EXPECT_EQ(number, 3);
  EXPECT_EQ(Pixel(0, 307), 14);
}

TEST_F(ScreenTest, AskKeyWaitsTwentySeconds) {
  const double start = platform.fake_clock->now_s;
  EXPECT_EQ(screen.AskKey("SETUP:  SAVE"), "");
  // The fake clock advances 0.01 s per idle call, so the wait may overshoot 20 s by a step or so;
  // the upper bound allows for that.
  const double waited = platform.fake_clock->now_s - start;
  EXPECT_GT(waited, 20.0);
  EXPECT_LT(waited, 20.1);
  EXPECT_EQ(Row(25), std::string(80, ' '));

  platform.keys->Type("s");
  EXPECT_EQ(screen.AskKey("SETUP:  SAVE"), "S");
  EXPECT_EQ(state.loop.last_key, "S");
  platform.keys->Type("\r");
  EXPECT_EQ(screen.AskKey("SETUP:  SAVE"), "");
}

TEST_F(ScreenTest, AskKeyShowsItsMenuOnTheBottomRow) {
  platform.keys->end_when_empty = true;
  EXPECT_THROW(screen.AskKey("FILE CMDs: Save"), platform::EndOfScript);
  // The menu with its blank and " ? _" takes 20 columns; the other 60 must be blank.
  EXPECT_EQ(Row(25), " FILE CMDs: Save ? _" + std::string(60, ' '));
  EXPECT_EQ(Pixel(0, 336), 14);
  EXPECT_EQ(Pixel(639, 349), 14);
}

TEST_F(ScreenTest, AlertToneSequences) {
  // Entry n - 1 holds alert n as pairs of frequency and length in ticks, compared exactly and in
  // order.
  const std::vector<std::vector<Played>> expected = {
      {{700, 1}},
      {{700, 1}},
      {{800, 3}, {400, 3}},
      {{800, 1}, {600, 1}},
      {{1000, 0.8}, {2500, 0.8}, {1500, 0.8}, {3000, 1}},
      {{1000, 0.8}, {1500, 0.8}},
      {{1000, 1}, {1500, 1}, {2250, 1}},
      {{200, 3}, {700, 3}, {1500, 3}},
      {{200, 3}, {700, 3}, {1500, 3}, {200, 3}, {700, 3}, {1500, 3}, {200, 3}, {700, 3}, {1500, 3}},
      {{800, 3},
       {1600, 3},
       {800, 3},
       {1600, 3},
       {800, 3},
       {1600, 3},
       {800, 3},
       {1600, 3},
       {800, 3},
       {1600, 3}},
      {{1200, 4}, {2200, 5}, {700, 4}},
      {{800, 2}, {1900, 2}, {500, 2}},
      {{3000, 1}},
      std::vector<Played>(8, Played{2000, 1}),
  };
  for (int n = 1; n <= 14; ++n) {
    platform.fake_sound->tones.clear();
    const double start = platform.fake_clock->now_s;
    screen.Alert(n);
    EXPECT_EQ(platform.fake_sound->tones, expected[static_cast<size_t>(n - 1)]) << "alert " << n;
    if (n == 14) {
      // Recording a tone doesn't move the fake clock, so the 0.8 s comes from the waits within
      // alert 14. The tolerance absorbs rounding from adding them up.
      EXPECT_NEAR(platform.fake_clock->now_s - start, 0.8, 1e-9);
    }
  }
  // Alert 14's tones are still recorded and would hide whether 0 and 15, just outside the range,
  // stay silent.
  platform.fake_sound->tones.clear();
  screen.Alert(0);
  screen.Alert(15);
  EXPECT_TRUE(platform.fake_sound->tones.empty());
}

TEST_F(ScreenTest, BeepsOffLeavesOnlyAClickForAlertOne) {
  state.settings.beeps_off = true;
  for (int n = 1; n <= 14; ++n) screen.Alert(n);
  // The click is 0.3 ticks long, against 1 tick for alert 1 with beeps on.
  EXPECT_EQ(platform.fake_sound->tones, (std::vector<Played>{{700, 0.3}}));
}

TEST_F(ScreenTest, RowGeometryFor25And43Rows) {
  EXPECT_EQ(Px().h, 14);
  EXPECT_EQ(Px().map_top, 46);
  // The prompt row is row 23, so its top is 22 * 14 = 308; the screen ends at 25 * 14 - 1 = 349.
  EXPECT_EQ(Px().prompt_top, 308);
  EXPECT_EQ(Px().screen_bottom, 349);
  EXPECT_NE(Row(15).find("LOW res 25 line mode."), std::string::npos);

  EXPECT_TRUE(screen.ToggleTextRows());
  EXPECT_EQ(state.screen.rows, 43);
  EXPECT_TRUE(state.screen.redraw_requested);
  EXPECT_EQ(platform.text->Rows(), 43);
  EXPECT_EQ(platform.text->RowHeight(), 8);
  EXPECT_EQ(Px().h, 8);
  EXPECT_EQ(Px().map_top, 28);
  EXPECT_EQ(Px().r_less_7, 288);
  // With 8-pixel rows the prompt row is row 41, so its top is 40 * 8 = 320. The last row ends at
  // 43 * 8 - 1 = 343, short of the 349 reached with 25 rows.
  EXPECT_EQ(Px().prompt_top, 320);
  EXPECT_EQ(Px().status_top, 328);
  EXPECT_EQ(Px().monitor_top, 336);
  EXPECT_EQ(Px().status_bottom, 335);
  EXPECT_EQ(Px().screen_bottom, 343);
  EXPECT_NE(Row(15).find("HIGH RESOLUTION 43 LINE MODE."), std::string::npos);

  // The prompt row follows the row count.
  platform.keys->Type("\r");
  screen.AskText("Where");
  screen.ShowNotice("Here");
  EXPECT_EQ(Row(41).substr(0, 5), " Here");

  EXPECT_TRUE(screen.ToggleTextRows());
  EXPECT_EQ(state.screen.rows, 25);
  // With no more than 25 rows available, the toggle must refuse and leave the row count alone.
  state.screen.max_rows = 25;
  EXPECT_FALSE(screen.ToggleTextRows());
  EXPECT_EQ(state.screen.rows, 25);
}

TEST_F(ScreenTest, DeviceLineAndStatusLineHaveRedBoxes) {
  screen.DrawDeviceLine();
  EXPECT_EQ(Row(23).substr(0, 11), "     | TNC ");
  // Only DrawDeviceLine was called, so this shows that it draws the status flags line as well.
  EXPECT_EQ(Row(24).substr(0, 5), " XMT ");
  EXPECT_EQ(Pixel(0, 307), 12);
  EXPECT_EQ(Pixel(639, 322), 12);
  EXPECT_EQ(Pixel(0, 335), 12);
}

}  // namespace
}  // namespace station
