/*
 * Checks the path from key names to a program's input. Single names become PC key codes, a text
 * script is parsed into steps that use the same names, and a scripted keyboard plays those steps
 * one read at a time. Waits run on a virtual clock that the test moves by hand, so no real time
 * passes.
 */
#include <gtest/gtest.h>

#include "platform/clock/virtual/virtual_clock.h"
#include "platform/keyboard/headless/scripted_keyboard.h"
#include "platform/keyboard/key_script.h"
#include "platform/keyboard/keyboard.h"

namespace platform {
namespace {

TEST(KeyNames, NamesGiveThePcCodes) {
  struct Case {
    const char* name;
    std::string code;
  };
  // Codes run in order inside a group: F1 is 59, so F10 is 59 + 9 = 68. ALT letters follow the
  // keyboard rows, not the alphabet: Q is 16 and P, nine keys to its right, is 25.
  const Case cases[] = {
      {"ENTER", "\r"},
      {"esc", "\x1b"},
      {"TAB", "\t"},
      {"BKSP", "\b"},
      {"SPACE", " "},
      {"UP", ExtendedKey(72)},
      {"DOWN", ExtendedKey(80)},
      {"LEFT", ExtendedKey(75)},
      {"RIGHT", ExtendedKey(77)},
      {"HOME", ExtendedKey(71)},
      {"END", ExtendedKey(79)},
      {"PGUP", ExtendedKey(73)},
      {"PGDN", ExtendedKey(81)},
      {"CTRL-PGUP", ExtendedKey(132)},
      {"CTRL-PGDN", ExtendedKey(118)},
      {"INS", ExtendedKey(82)},
      {"DEL", ExtendedKey(83)},
      {"F1", ExtendedKey(59)},
      {"F10", ExtendedKey(68)},
      {"SHIFT-F1", ExtendedKey(84)},
      {"SHIFT-F10", ExtendedKey(93)},
      {"CTRL-F2", ExtendedKey(95)},
      {"ALT-F3", ExtendedKey(106)},
      {"ALT-Q", ExtendedKey(16)},
      {"ALT-P", ExtendedKey(25)},
      {"ALT-A", ExtendedKey(30)},
      {"ALT-L", ExtendedKey(38)},
      {"ALT-Z", ExtendedKey(44)},
      {"ALT-M", ExtendedKey(50)},
      {"CTRL-A", "\x01"},
      {"CTRL-Z", "\x1a"},
      {"CTRL-ENTER", "\n"},
      {"SHIFT-TAB", ExtendedKey(15)},
      {"CTRL-HOME", ExtendedKey(119)},
      {"CTRL-RIGHT", ExtendedKey(116)},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.name), c.code) << c.name;
  // Near misses must fail as a whole: a number past F10, a modifier with nothing after it, a good
  // name with a letter too many.
  for (const char* bad : {"F11", "F0", "ALT-1", "CTRL-", "SHIFT-A", "ENTERX", ""}) {
    EXPECT_EQ(KeyFromName(bad), "") << bad;
  }
}

TEST(KeyScript, ParsesEveryStepKind) {
  std::string error;
  const auto steps = ParseKeyScript(
      "# a demo\n"
      "type Y  #1\n"
      "\n"
      "key ENTER   # comment\n"
      "  mouse 10 20 1\n"
      "wait 2.5\n"
      "snapshot out.png\r\n"
      "key alt-x",
      error);
  ASSERT_TRUE(steps) << error;
  // "Y  #1" gives five steps, one per character, and key, mouse, wait, snapshot and key give five
  // more. Comment and blank lines give none.
  ASSERT_EQ(steps->size(), 10u);
  // "type" keeps the rest of the line as typed, spaces and "#" included.
  std::string typed;
  for (int i = 0; i < 5; ++i) typed += (*steps)[static_cast<std::size_t>(i)].key;
  EXPECT_EQ(typed, "Y  #1");
  EXPECT_EQ((*steps)[5].key, "\r");
  // Blank and comment lines still count, so errors match what an editor shows.
  EXPECT_EQ((*steps)[5].line, 4);
  EXPECT_EQ((*steps)[6].kind, ScriptStep::Kind::kMouse);
  EXPECT_EQ((*steps)[6].x, 10);
  EXPECT_EQ((*steps)[6].y, 20);
  EXPECT_EQ((*steps)[6].buttons, 1);
  EXPECT_EQ((*steps)[7].kind, ScriptStep::Kind::kWait);
  EXPECT_DOUBLE_EQ((*steps)[7].seconds, 2.5);
  EXPECT_EQ((*steps)[8].kind, ScriptStep::Kind::kSnapshot);
  // The script line ends in \r\n; the \r must not become part of the file name.
  EXPECT_EQ((*steps)[8].key, "out.png");
  EXPECT_EQ((*steps)[9].key, ExtendedKey(45));
}

TEST(KeyScript, BadLinesAreErrorsNamingTheLine) {
  struct Case {
    const char* script;
    const char* line;
  };
  // One bad line fails the whole script, even after a good one.
  const Case cases[] = {
      {"type a\nkey NOPE\n", "line 2"}, {"press ENTER", "line 1"},
      {"\n\nmouse 1 2\n", "line 3"},    {"mouse 1 2 9", "line 1"},
      {"mouse a b 1", "line 1"},        {"wait -1", "line 1"},
      {"wait soon", "line 1"},          {"key", "line 1"},
      {"key ENTER ESC", "line 1"},      {"type", "line 1"},
      {"snapshot", "line 1"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseKeyScript(c.script, error)) << c.script;
    EXPECT_NE(error.find(c.line), std::string::npos) << c.script << " -> " << error;
  }
}

TEST(ScriptedKeyboard, OneKeyPerCallWaitsOnTheClockAndEndsTheScript) {
  VirtualClock clock(DateTime{2024, 1, 2, 23, 59, 59});
  std::string error;
  auto steps = ParseKeyScript("type ab\nwait 3\nmouse 5 6 2\nsnapshot s.png\nkey F1\n", error);
  ASSERT_TRUE(steps);
  int mouse_calls = 0;
  std::string snap;
  ScriptedKeyboard::Hooks hooks;
  hooks.mouse = [&](int x, int y, int b) {
    ++mouse_calls;
    // Packs all three arguments into one check: 5 * 100 + 6 * 10 + 2 = 562.
    EXPECT_EQ(x * 100 + y * 10 + b, 562);
  };
  hooks.snapshot = [&](const std::string& f) { snap = f; };
  ScriptedKeyboard keys(clock, *steps, hooks);
  EXPECT_EQ(keys.ReadKey(), "a");
  EXPECT_EQ(keys.ReadKey(), "b");
  // The wait crosses midnight; it still lasts exactly 3 s of the program's clock.
  int empty_reads = 0;
  std::string k;
  // Reads at 0, 0.5, 1, 1.5, 2 and 2.5 s come back empty, which makes six. The read at 3 s runs
  // the mouse and snapshot steps and returns F1 in the same call.
  while ((k = keys.ReadKey()).empty()) {
    ++empty_reads;
    clock.Wait(0.5);
  }
  EXPECT_EQ(empty_reads, 6);
  EXPECT_EQ(k, ExtendedKey(59));
  EXPECT_EQ(mouse_calls, 1);
  EXPECT_EQ(snap, "s.png");
  EXPECT_THROW(keys.ReadKey(), EndOfScript);
  EXPECT_THROW(keys.ReadKey(), EndOfScript);

  // With false as the last argument, an empty script reads as "no key" instead of throwing.
  ScriptedKeyboard quiet(clock, {}, {}, false);
  EXPECT_EQ(quiet.ReadKey(), "");
  quiet.PushText("Q");
  EXPECT_EQ(quiet.ReadKey(), "Q");
  EXPECT_EQ(quiet.ReadKey(), "");
}

}  // namespace
}  // namespace platform
