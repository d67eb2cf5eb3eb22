/*
 * Drives the TNC and device terminals from queued keys and scripted replies, then checks what was
 * written to the port and painted on the screen. Time moves only on the fake clock, so a terminal
 * with no more keys runs to its idle limit at once, and most tests queue a leaving key to end it
 * sooner. Leaving with Alt-X skips the clean-up commands, while Escape or the idle limit sends
 * them. The tests on the held connection use the same terminal to follow one flag in the shared
 * state.
 */
#include <gtest/gtest.h>

#include "common/basic_string.h"
#include "platform/keyboard/keyboard.h"
#include "station/ports/terminal_view.h"
#include "station/ports/tests/fakes.h"
#include "station/ports/tnc_link.h"

namespace station {
namespace {

using testing::LinkFixture;

// One entry for each write. Most commands and their carriage returns are written separately, the
// last two in one piece, and the comparison sees that difference.
const std::vector<std::string> kCleanUp = {"\x03", "\r",       "Echo OFF", "\r",  "FLOW off",
                                           "\r",   "MCON off", "\r",       "D\r", "CONV\r"};

TEST(TncTerminal, IdleLimitEndsTheTerminalWithTheCleanUp) {
  struct Case {
    bool hf;
    double limit_s;
  };
  // With no key queued nothing but the limit can end the terminal. HF is given 360 s and VHF 240
  // s, and the extra second leaves room for the clean-up.
  for (const Case c : {Case{false, 240}, Case{true, 360}}) {
    LinkFixture f;
    f.state.settings.hf = c.hf;
    TncLink link = f.MakeLink();
    const double start = f.clock.now;
    link.TncTerminal("", "");
    const double took = f.clock.now - start;
    EXPECT_GT(took, c.limit_s) << c.hf;
    EXPECT_LT(took, c.limit_s + 1) << c.hf;
    EXPECT_EQ(f.port->writes, kCleanUp) << c.hf;
    EXPECT_TRUE(f.screen.Has(std::string("print:2,1:") + kResumedText));
    EXPECT_EQ(f.state.loop.activity, "");
  }
}

TEST(TncTerminal, AKeyRestartsTheIdleLimit) {
  LinkFixture f;
  // The clock starts at 1000, so this key comes 200 s in, before the limit at 1240. Counting again
  // from the key moves the end past 1440.
  f.keyboard.Add("a", 1200);
  TncLink link = f.MakeLink();
  link.TncTerminal("", "");
  EXPECT_GT(f.clock.now, 1200 + 240);
  EXPECT_EQ(f.port->writes.front(), "a");
}

TEST(TncTerminal, AKissOrFeedLinkShowsItsReportFirst) {
  LinkFixture f;
  f.port->report = {"KISS: 3 frames heard, 1 sent, 0 ignored, 2 malformed (bad escape 2)",
                    "# logresp N0DEMO unverified"};
  // This text waits in the port before the terminal opens and must not turn up under the two
  // report lines.
  f.port->incoming = "stale";
  f.keyboard.Add(testing::Extended(45), 1001);
  TncLink link = f.MakeLink();
  link.TncTerminal("", "");
  EXPECT_TRUE(f.screen.HasPrefix("print:1,1:KISS: 3 frames heard, 1 sent, 0 ignored, 2 malformed"));
  EXPECT_TRUE(f.screen.HasPrefix("print:2,1:# logresp N0DEMO unverified"));
  EXPECT_FALSE(f.screen.HasPrefix("print:3,1:stale"));
}

TEST(TncTerminal, KeysGoToTheTncAndItsTextIsShown) {
  LinkFixture f;
  f.port->respond = [](const std::string& bytes) -> std::string {
    // The reply to a backspace is a backslash. It must not be shown; the last character typed goes
    // instead, which leaves "MY" from "MYX".
    if (bytes == "\b") return "\\";
    if (bytes == "\r") return "\r\nMYCALL N0DEMO\r\ncmd:";
    return bytes;  // the TNC echoes
  };
  for (const char* key : {"M", "Y", "X", "\b", "\r"}) f.keyboard.Add(key);
  f.keyboard.Add(testing::Extended(45), 1001);  // Alt-X: out at once, no clean-up
  TncLink link = f.MakeLink();
  link.TncTerminal("", "");
  EXPECT_EQ(f.port->writes, (std::vector<std::string>{"M", "Y", "X", "\b", "\r"}));
  // Rows are painted at their full 80 characters, here 2 and 78 blanks, so what stood there before
  // is covered.
  EXPECT_TRUE(f.screen.Has("print:1,1:MY" + std::string(78, ' ')));
  EXPECT_TRUE(f.screen.Has("print:2,1:MYCALL N0DEMO" + std::string(67, ' ')));
  EXPECT_TRUE(f.screen.Has("print:3,1:cmd:" + std::string(76, ' ')));
}

TEST(TncTerminal, AConnectNoticePreparesTheConnection) {
  LinkFixture f;
  f.keyboard.Add("\x1b", 1005);
  TncLink link = f.MakeLink();
  link.TncTerminal("", "*** CONNECTED to W3ABC");
  const std::vector<std::string> prepare = {"\x03", "FLOW on\r", "BK off\r", "Echo ON\r", "K\r"};
  // Must hold before the next lines, which step five entries into the list.
  ASSERT_GE(f.port->writes.size(), prepare.size());
  EXPECT_EQ(std::vector<std::string>(f.port->writes.begin(), f.port->writes.begin() + 5), prepare);
  EXPECT_EQ(std::vector<std::string>(f.port->writes.begin() + 5, f.port->writes.end()), kCleanUp);
  EXPECT_EQ(f.screen.Alerts().front(), "9");
  EXPECT_TRUE(f.screen.HasPrefix("print:1,1:*** CONNECTED to W3ABC"));
  EXPECT_TRUE(f.screen.HasPrefix("print:25,1:***  KOVA is suspended."));
}

TEST(TncTerminal, GpsChoiceSwitchesTheSinglePortAndF8Toggles) {
  LinkFixture f;
  // Both keys are ready from the first look, so F8 and Escape follow each other directly.
  f.keyboard.Add(testing::Extended(66));
  f.keyboard.Add("\x1b");
  TncLink link = f.MakeLink();
  link.TncTerminal("G", "");
  // To the GPS, F8 back to the TNC, and the TNC again on leaving.
  EXPECT_TRUE(f.screen.Has("short: Toggling for NMEA..."));
  // DTR is bit 0 of the modem control value: set for the TNC, clear for the GPS. The line and the
  // stored value must agree after leaving.
  EXPECT_TRUE(f.port->dtr);
  EXPECT_EQ(f.state.ports.modem_control & 1, 1);
}

TEST(DeviceTerminal, RefusedWithoutADeviceAndEchoesKeysOtherwise) {
  LinkFixture f;
  TncLink link = f.MakeLink();
  link.DeviceTerminal();
  EXPECT_TRUE(f.screen.Has("long:COMM port not activated for that device..."));

  LinkFixture g;
  g.state.settings.gps_on_second_port = true;
  auto device = std::make_shared<testing::FakePort>();
  device->incoming = "$GPGGA,1\r\n";
  g.state.ports.device_port = device;
  for (const char* key : {"A", "\r", "\x1b"}) g.keyboard.Add(key);
  TncLink dlink = g.MakeLink();
  dlink.DeviceTerminal();
  // Enter goes out as a carriage return and a line feed in two writes. Escape ends the terminal
  // and is not passed to the device.
  EXPECT_EQ(device->writes, (std::vector<std::string>{"A", "\r", "\n"}));
  EXPECT_TRUE(g.screen.Has("print:25,41:[ ***  Hit ESC to return to KOVA *** ]"));
  EXPECT_TRUE(g.screen.Has("print:25,1:A"));
  EXPECT_TRUE(g.screen.HasPrefix("print:1,1:$GPGGA,1 "));
  EXPECT_TRUE(g.screen.Has("print:2,1:Enter next KOVA command..."));
}

TEST(TerminalView, LineEndsWrapAndScroll) {
  std::vector<std::string> painted;
  // Three rows make the scroll easy to reach. The painter notes each row without its trailing
  // blanks.
  TerminalView view(3, [&](int row, std::string_view text) {
    painted.push_back(std::to_string(row) + ":" + std::string(common::TrimRight(text)));
  });
  // CR LF counts as one line end and CR alone as one too; the write below shows the same for LF
  // alone.
  view.Write("one\r\ntwo\rthree");
  EXPECT_EQ(std::string(common::TrimRight(view.RowText(1))), "one");
  EXPECT_EQ(std::string(common::TrimRight(view.RowText(2))), "two");
  EXPECT_EQ(std::string(common::TrimRight(view.RowText(3))), "three");
  // A new line at the bottom row scrolls everything up.
  painted.clear();
  view.Write("\nfour");
  EXPECT_EQ(painted, (std::vector<std::string>{"1:two", "2:three", "3:four"}));
  view.Backspace();
  EXPECT_EQ(painted.back(), "3:fou");
  // Past column 80 the text goes on in the next row.
  view.Write(std::string(85, 'x'));
  // The row held "fou", so 77 of the 85 characters fill it to 80 and 8 go on. That wrap happened
  // on the bottom row, so the full row has moved up to row 2.
  EXPECT_EQ(view.RowText(2), "fou" + std::string(77, 'x'));
  EXPECT_EQ(std::string(common::TrimRight(view.RowText(3))), std::string(8, 'x'));
}

}  // namespace
}  // namespace station

namespace station {
namespace {

// Whether the TNC may still hold a connection: a connected line starts it, from the notice
// that opened the terminal or from what the TNC shows in it (split over reads), and a
// disconnected line or the restore ends it; a terminal without either leaves it as it was.
// The terminal is left with Alt-X, so only the TNC's own text counts.
TEST(TncConnection, ConnectedAndDisconnectedLinesStartAndEndIt) {
  struct Case {
    const char* name;
    const char* last_line;
    std::vector<std::string> shown;  // the TNC's text, read by read
    bool held_before;
    bool held_after;
  };
  const std::vector<Case> cases = {
      {"a caller connects", "*** CONNECTED to W3ABC", {}, false, true},
      {"the operator connects", "", {"C W3ABC\r\n*** CONNEC", "TED to W3ABC\r\n"}, false, true},
      {"connected, then disconnected",
       "*** CONNECTED to W3ABC",
       {"bye\r\n*** DISCONNECTED\r\n"},
       false,
       false},
      {"a plain session keeps what was", "", {"cmd:"}, true, true},
      {"a plain session keeps what was", "", {"cmd:"}, false, false},
  };
  for (const Case& c : cases) {
    LinkFixture f;
    f.state.ports.connection_may_be_held = c.held_before;
    // Each key typed brings the TNC's next piece of text.
    std::size_t next = 0;
    f.port->respond = [&](const std::string& bytes) {
      // Other bytes, such as the commands that prepare a connection, get no reply and use up no
      // piece. The pieces therefore arrive one per "x", as separate reads, and a notice cut in two
      // has to be joined.
      return bytes == "x" && next < c.shown.size() ? c.shown[next++] : std::string();
    };
    for (std::size_t i = 0; i < c.shown.size(); ++i) f.keyboard.Add("x");
    f.keyboard.Add(testing::Extended(45));  // Alt-X: out without the clean-up
    TncLink link = f.MakeLink();
    link.TncTerminal("", c.last_line);
    EXPECT_EQ(link.ConnectionMayBeHeld(), c.held_after) << c.name;
  }
}

TEST(TncConnection, TheRestoreEndsIt) {
  LinkFixture f;
  f.state.ports.connection_may_be_held = true;
  // Q confirms the restore; any other key would go back and leave the flag set.
  f.keyboard.Add("Q");
  TncLink link = f.MakeLink();
  EXPECT_TRUE(link.RestoreTnc());
  EXPECT_FALSE(link.ConnectionMayBeHeld());
}

}  // namespace
}  // namespace station
