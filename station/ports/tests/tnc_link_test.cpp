/*
 * Checks the conversation with the TNC: pauses, packet lines, initialisation, the refresh before a
 * status report, the restore on quitting, lost ports and the single port shared with a GPS. Each
 * test sets up the shared state, makes a link on it, and compares the exact writes with the
 * expected ones, so both the order of the commands and their division into writes count. Replies
 * come from a function called on each write, and time from a clock that moves when the code waits
 * or idles. Many tests also read the state afterwards, since flags and time stamps there steer
 * later steps.
 */
#include <gtest/gtest.h>

#include "station/ports/tests/fakes.h"
#include "station/ports/tnc_link.h"

namespace station {
namespace {

using testing::LinkFixture;

// Below 0.1 s a pause grows as the link slows: once at 9600, twice at 4800, four times at 2400,
// eight times at 1200, so 0.04 s becomes 0.32 s. The speeds are compared as text, which is why
// "110" gets the factor of 1200 and "300" gets none.
TEST(Delays, ShortPausesAreScaledByTheLinkSpeed) {
  struct Case {
    const char* baud;
    double asked_s;
    double waited_s;
  };
  const Case cases[] = {
      {"9600", 0.04, 0.04}, {"4800", 0.04, 0.08}, {"2400", 0.04, 0.16},
      {"1200", 0.04, 0.32}, {"110", 0.02, 0.16},  // sorts before "1200"
      {"300", 0.04, 0.04},                        // sorts after "1200": not scaled
      {"1200", 0.1, 0.1},   {"4800", 0.5, 0.5},   // 0.1 s and more: as asked
  };
  for (const Case& c : cases) {
    LinkFixture f;
    f.state.settings.tnc_baud_text = c.baud;
    TncLink link = f.MakeLink();
    link.PacedDelay(c.asked_s);
    EXPECT_NEAR(f.clock.waited, c.waited_s, 1e-9) << c.baud << " " << c.asked_s;
  }
  // The plain delay takes no notice of the speed: at 1200 baud 0.04 s stays 0.04 s, where the
  // paced one would wait 0.32 s.
  LinkFixture f;
  f.state.settings.tnc_baud_text = "1200";
  TncLink link = f.MakeLink();
  link.PlainDelay(0.04);
  EXPECT_NEAR(f.clock.waited, 0.04, 1e-9);
}

TEST(Delays, ADelayAcrossMidnightStartsAgain) {
  LinkFixture f;
  // The difference is taken from the unwrapped clock, so it can be measured straight across
  // midnight. The code under test sees the reading fall back to 0 and must neither hang nor end
  // early.
  f.clock.now = 86399.95;
  TncLink link = f.MakeLink();
  link.PlainDelay(0.2);
  // 0.05 s to midnight; the clock went back, so the full 0.2 s is waited from there.
  EXPECT_GT(f.clock.now - 86399.95, 0.25 - 1e-6);
  EXPECT_LT(f.clock.now - 86399.95, 0.3 + 1e-6);
}

// One path and what it must cause. When `sent` is false nothing at all may be written; a box alone
// is a warning, and the packet still goes out. `box` holds the corners in the form the fake screen
// logs them, x1,y1,x2,y2.
struct PathCase {
  const char* name;
  bool hf;
  double dual_port;
  const char* path;
  int kind;
  bool sent;
  const char* box;   // expected red box, "" for none
  bool gate_notice;  // the HF-gate refusal notice
};

// On HF a report is refused when GATE stands further on in the path, but not when it comes first.
// A dual-port TNC may have GATE near the start without a warning, while one late in the path
// brings the box. A line of kind 1 is not checked: the path that stops a report lets it through.
TEST(SendPacketLine, PathWarningsAndTheRefusedHfGatePacket) {
  const PathCase cases[] = {
      {"plain VHF", false, 0, " VIA RELAY,WIDE", 2, true, "", false},
      {"ECHO on HF", true, 0, " VIA ECHO", 2, true, "120,77,540,147", false},
      {"GATE on HF", true, 0, " VIA RELAY,GATE,WIDE", 2, false, "", true},
      {"GATE first on HF", true, 0, " VIA GATE,WIDE", 2, true, "", false},
      {"GATE on VHF", false, 0, " VIA RELAY,GATE,WIDE", 2, true, "120,77,526,175", false},
      {"GATE in a dual-port path", false, 1, " VIA RELAY,GATE,WIDE", 2, true, "", false},
      {"GATE late in a dual-port path", false, 1, " VIA RELAY,WIDE,WIDE,WIDE,GATE,X", 2, true,
       "120,77,526,175", false},
      {"plain line on HF with GATE", true, 0, " VIA RELAY,GATE,WIDE", 1, true, "", false},
  };
  for (const PathCase& c : cases) {
    LinkFixture f;
    f.state.settings.hf = c.hf;
    f.state.settings.dual_port_tnc = c.dual_port;
    f.state.settings.unproto_path = c.path;
    TncLink link = f.MakeLink();
    const bool sent = link.SendPacketLine(c.kind, ">status text   ");
    EXPECT_EQ(sent, c.sent) << c.name;
    // Trailing blanks are cut off and one carriage return is added, so ">status text   " leaves as
    // ">status text\r".
    EXPECT_EQ(f.port->All(), c.sent ? ">status text\r" : "") << c.name;
    EXPECT_EQ(f.screen.HasPrefix("box:"), *c.box != '\0') << c.name;
    if (*c.box) {
      EXPECT_TRUE(f.screen.Has(std::string("box:") + c.box)) << c.name;
    }
    EXPECT_EQ(f.screen.HasPrefix("notice: Do you really need to digipeat on HF?"), c.gate_notice)
        << c.name;
    // These hold for the refused packet too: the message, the alert and the time of the last own
    // report come whether or not the line is written. 1000 is the reading the fake clock starts
    // with.
    if (c.kind == 2) {
      EXPECT_TRUE(f.screen.Has("short: Sending to TNC ")) << c.name;
      EXPECT_EQ(f.screen.Alerts().front(), "13") << c.name;
      EXPECT_EQ(f.state.transmit.last_own_report_s, 1000) << c.name;
    } else {
      // A plain line leaves no trace on the screen: no message, no alert and no warning.
      EXPECT_TRUE(f.screen.log.empty()) << c.name;
    }
  }
}

// The path here is one that is refused on a graphics screen. In text mode the check is passed
// over, so the packet is sent, and neither the sending message nor the alert appears.
TEST(SendPacketLine, NoNoticeInTextMode) {
  LinkFixture f;
  f.screen.text_mode = true;
  f.state.settings.hf = true;
  f.state.settings.unproto_path = " VIA RELAY,GATE,WIDE";
  TncLink link = f.MakeLink();
  EXPECT_TRUE(link.SendPacketLine(2, "x"));
  EXPECT_TRUE(f.screen.log.empty());
}

// The report is written, the TNC is switched to its other radio port, the report is written again,
// and the TNC is switched back. On HF the two switch commands change places, because the station
// starts from the other port. The switch commands carry no carriage return. A plain line or a
// single-port TNC gets one write, even with `two_port` on.
TEST(SendPacketLine, TwoPortSendsTheReportOnTheOtherRadioPortToo) {
  struct Case {
    const char* name;
    double dual_port;
    bool hf;
    int kind;
    std::vector<std::string> writes;
  };
  const std::vector<Case> cases = {
      {"KAM on VHF", 1, false, 2, {"T\r", "~a", "T\r", "|A"}},
      {"KAM on HF", 1, true, 2, {"T\r", "|A", "T\r", "~a"}},
      {"PK-900 on VHF", 2, false, 2, {"T\r", "|0", "T\r", "|A"}},
      {"plain line", 1, false, 1, {"T\r"}},
      {"single-port TNC", 0, false, 2, {"T\r"}},
  };
  for (const Case& c : cases) {
    LinkFixture f;
    f.state.settings.two_port = true;
    f.state.settings.dual_port_tnc = c.dual_port;
    f.state.settings.hf = c.hf;
    f.state.settings.unproto_path = " VIA WIDE";
    TncLink link = f.MakeLink();
    EXPECT_TRUE(link.SendPacketLine(c.kind, "T"));
    EXPECT_EQ(f.port->writes, c.writes) << c.name;
    // The stamp equals the clock on return, so it marks the end of the sending, after any pauses
    // between the writes.
    EXPECT_EQ(f.state.ports.last_transmit_s, f.clock.SecondsSinceMidnight()) << c.name;
  }
}

TEST(InitialiseTnc, DefaultSequence) {
  LinkFixture f;
  TncLink link = f.MakeLink();
  link.InitialiseTnc();
  // The file's lines follow the control-C's, and its first line, which begins with a star, is a
  // remark and is not sent. Then come the lines made from the settings, with conv last.
  const std::vector<std::string> expected = {
      "\x03\x03\x03",    "ECHO OFF\r",  "MON ON\r", "UN KOVA VIA RELAY,WIDE\r",
      "MYCALL N0DEMO\r", "MYA RELAY\r", "conv\r"};
  EXPECT_EQ(f.port->writes, expected);
  EXPECT_TRUE(f.screen.Has("short: * Initializing TNC *"));
  // The last thing shown is an empty message, which takes the "Initializing" text away.
  EXPECT_EQ(f.screen.log.back(), "short:");
  // 1.2 s after the control-C's, then 6 lines at 0.08 s (4800 baud).
  EXPECT_NEAR(f.clock.waited, 1.2 + 6 * 0.08, 1e-9);
  // The time of the initialisation is stored 3.5 s before the end, not as the end itself.
  EXPECT_NEAR(f.state.ports.last_init_s, f.clock.now - 3.5, 1e-9);
}

// The lines after MYCALL depend on three settings. HF adds MAX 1 and AX25 off. A single-port AEA
// is told its speed and band, while a dual-port TNC gets a command that selects the radio port
// instead. The alias is RELAY on VHF and ECHO on HF for one port, ECHO/RELAY for two, and a name
// already set to ECHO/WIDE is left alone.
TEST(InitialiseTnc, BandAndTncTypeVariants) {
  struct Case {
    const char* name;
    double tnc_type;
    double dual_port;
    bool hf;
    const char* relay_before;
    std::vector<std::string> after_mycall;
  };
  const std::vector<Case> cases = {
      {"AEA on HF",
       -1,
       0,
       true,
       "RELAY",
       {"HBAUD 300\r", "VHF off\r", "MAX 1\r", "AX25 off\r", "MYA ECHO\r", "conv\r"}},
      {"AEA on VHF", -1, 0, false, "RELAY", {"HBAUD 1200\r", "VHF on\r", "MYA RELAY\r", "conv\r"}},
      {"KAM on HF",
       0,
       1,
       true,
       "RELAY",
       {"~a\r", "MAX 1\r", "AX25 off\r", "MYA ECHO/RELAY\r", "conv\r"}},
      {"PK-900 on VHF", -1, 2, false, "RELAY", {"|A\r", "MYA ECHO/RELAY\r", "conv\r"}},
      {"ECHO/WIDE kept",
       0,
       0,
       true,
       "ECHO/WIDE",
       {"MAX 1\r", "AX25 off\r", "MYA ECHO/WIDE\r", "conv\r"}},
  };
  for (const Case& c : cases) {
    LinkFixture f;
    f.state.settings.tnc_type = c.tnc_type;
    f.state.settings.dual_port_tnc = c.dual_port;
    f.state.settings.hf = c.hf;
    f.state.settings.relay_name = c.relay_before;
    TncLink link = f.MakeLink();
    link.InitialiseTnc();
    auto& w = f.port->writes;
    auto mycall = std::find(w.begin(), w.end(), "MYCALL N0DEMO\r");
    // Must stop the case when MYCALL was not sent, because the next line steps one past the
    // position found.
    ASSERT_NE(mycall, w.end()) << c.name;
    EXPECT_EQ(std::vector<std::string>(mycall + 1, w.end()), c.after_mycall) << c.name;
    // The AEA file for AEA TNCs, the TAPR file for the others.
    EXPECT_EQ(w[1] == "ECHO OFF\r" && w[2] == "MON ON\r", c.tnc_type != -1) << c.name;
  }
}

TEST(InitialiseTnc, MissingFileIsReportedAndTheRestIsSent) {
  LinkFixture f;
  f.files.erase("SYSTEM\\initTAPR.tnc");
  // Meteor scatter takes the destination from a message. There is none here, so the address is
  // empty and two blanks stand after UN. The mode also adds FULL ON, which ends in CR LF where the
  // other lines end in CR.
  f.state.settings.meteor_scatter = true;
  TncLink link = f.MakeLink();
  link.InitialiseTnc();
  EXPECT_TRUE(f.screen.Has("print:1,52:SYSTEM\\initTAPR.tnc-NotFound"));
  const std::vector<std::string> expected = {"\x03\x03\x03",    "UN  VIA RELAY,WIDE\r",
                                             "MYCALL N0DEMO\r", "FULL ON\r\n",
                                             "MYA RELAY\r",     "conv\r"};
  EXPECT_EQ(f.port->writes, expected);
}

// Several modes can be on together, and one address must win: an altnet address beats special
// mode, and so does game mode. In meteor scatter the address is cut from the message at a fixed
// width: "01 W3ABC  :hi" gives "W3ABC " with one blank kept.
TEST(UnprotoCommand, LaterModesWin) {
  struct Case {
    const char* name;
    std::function<void(Settings&)> set;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"normal", [](Settings&) {}, "UN KOVA"},
      {"special", [](Settings& s) { s.special_mode = true; }, "UN SPCL"},
      {"altnet",
       [](Settings& s) {
         s.special_mode = true;
         s.altnet_to_address = "NET1";
       },
       "UN NET1"},
      {"space", [](Settings& s) { s.space_format = true; }, "UN FM19"},
      {"mscatter with a message", [](Settings& s) { s.meteor_scatter = true; }, "UN W3ABC "},
      {"game",
       [](Settings& s) {
         s.game_mode = true;
         s.special_mode = true;
       },
       "UN GAME"},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh default settings, so no mode carries over. The second argument
    // is the address for the space format, and the other modes ignore it.
    Settings s;
    c.set(s);
    EXPECT_EQ(UnprotoCommandText(s, "FM19", s.meteor_scatter ? "01 W3ABC  :hi" : ""), c.expected)
        << c.name;
  }
}

// A TNC that answers a control-C and every command line with `reply`.
std::function<std::string(const std::string&)> Answering(std::string prompt) {
  // A control-C or a bare return brings a new line and the prompt, a command brings "ok" before
  // them, and bytes without a return bring nothing. The prompt is captured by value because the
  // function returned outlives this call.
  return [prompt](const std::string& bytes) -> std::string {
    if (bytes == "\x03" || bytes == "\r") return "\r\n" + prompt;
    if (!bytes.empty() && bytes.back() == '\r') return "ok\r\n" + prompt;
    return "";
  };
}

// The prompt is matched in lower case, so "CMD:" counts as no answer, just as silence does. A
// missing prompt brings the warning and nothing more: the same commands are sent in all three
// cases.
TEST(RefreshTncBeforeStatus, SequenceAndPromptCheck) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> respond;
    bool warned;
  };
  const std::vector<Case> cases = {
      {"cmd: prompt", Answering("cmd:"), false},
      {"upper-case prompt", Answering("CMD:"), true},
      {"silent TNC", nullptr, true},
  };
  for (const Case& c : cases) {
    LinkFixture f;
    f.port->respond = c.respond;
    // A command left by another part of the program. It goes out once, after the disconnect and
    // before the path, and is then emptied so that the next refresh does not repeat it.
    f.state.ports.pending_tnc_command = "BT /3854.00N/07702.00W-";
    f.state.settings.unproto_path = " VIA WIDE2-2";
    TncLink link = f.MakeLink();
    link.RefreshTncBeforeStatus();
    EXPECT_EQ(f.screen.Has("short: TNC not responding "), c.warned) << c.name;
    std::vector<std::string> expected = {
        "\x03",  "MYCALL N0DEMO\r", "D\r", "BT /3854.00N/07702.00W-\r", "UN KOVA VIA WIDE2-2\r",
        "conv\r"};
    // The reply to control-C is an empty line first: a carriage return asks again.
    expected.insert(expected.begin() + 1, "\r");
    EXPECT_EQ(f.port->writes, expected) << c.name;
    EXPECT_EQ(f.state.ports.pending_tnc_command, "") << c.name;
    // The path is remembered as sent even when the TNC did not answer.
    EXPECT_EQ(f.state.settings.last_path_sent, " VIA WIDE2-2") << c.name;
  }
}

// The disconnect that goes before every status report ends a connection the TNC held; a TNC
// that was not connected leaves the state as it was.
TEST(RefreshTncBeforeStatus, ADisconnectedReplyEndsTheHeldConnection) {
  for (const char* reply : {"*** DISCONNECTED", "Not while disconnected"}) {
    LinkFixture f;
    f.state.ports.connection_may_be_held = true;
    // The prompt comes at once after the control-C, so no extra return is needed, and the reply
    // under test is given to the disconnect command alone.
    f.port->respond = [&](const std::string& bytes) -> std::string {
      if (bytes == "\x03") return "cmd:\r";
      if (bytes == "D\r") return std::string(reply) + "\r";
      return bytes.ends_with("\r") ? "ok\r" : "";
    };
    TncLink link = f.MakeLink();
    link.RefreshTncBeforeStatus();
    // Only the line with the stars ends the connection. "Not while disconnected" contains the same
    // word in lower case and must leave the flag set.
    EXPECT_EQ(link.ConnectionMayBeHeld(), std::string(reply) != "*** DISCONNECTED") << reply;
  }
}

// Lines heard just before the control-C are still on their way when the replies are read:
// they go back to the received-line intake (through the partial-line buffer it reads first),
// in their order, and are not taken for replies.
TEST(RefreshTncBeforeStatus, MonitorLinesAmongTheRepliesGoToTheIntake) {
  LinkFixture f;
  // Two monitor lines are already waiting when the control-C is written, so they are read ahead of
  // the prompt. A third arrives later, in front of the answer to MYCALL, so each reading of
  // replies has to sort them out.
  f.port->incoming = "W1AW>APRS,WIDE2-2:>one\r\nW2XY-9>APRS:!4903.50N/07201.75W>two\r\n";
  bool after_mycall = false;
  f.port->respond = [&](const std::string& bytes) -> std::string {
    if (bytes == "\x03") return "cmd:";
    if (bytes.starts_with("MYCALL")) {
      after_mycall = true;
      return "\r\nK1ABC>APRS:>three\r\nMYCALL was N0DEMO\r\ncmd:";
    }
    if (!bytes.empty() && bytes.back() == '\r') return "\r\ncmd:";
    return "";
  };
  f.state.loop.tnc_partial_line = "";
  TncLink link = f.MakeLink();
  link.RefreshTncBeforeStatus();
  EXPECT_TRUE(after_mycall);
  EXPECT_FALSE(f.screen.Has("short: TNC not responding ")) << "the prompt was found";
  const std::string& kept = f.state.loop.tnc_partial_line;
  // The searches include the closing carriage return, so a line that was cut short or joined to
  // the next would not be found.
  const std::size_t one = kept.find("W1AW>APRS,WIDE2-2:>one\r");
  const std::size_t two = kept.find("W2XY-9>APRS:!4903.50N/07201.75W>two\r");
  const std::size_t three = kept.find("K1ABC>APRS:>three\r");
  // Checked before the order is compared, because npos is the largest value and a missing last
  // line would otherwise pass as coming after the others.
  ASSERT_NE(one, std::string::npos) << kept;
  ASSERT_NE(two, std::string::npos) << kept;
  ASSERT_NE(three, std::string::npos) << kept;
  EXPECT_LT(one, two);
  EXPECT_LT(two, three);
}

// The beacon interval is settled first: an empty answer means 120, a KAM gets 20 in place of 120,
// and 0 silences it. A path with GATE is then replaced by a plain RELAY one. The lines of the
// restore file follow, and the line-feed command, which has another name on an AEA, comes last.
TEST(RestoreTnc, QuitSequence) {
  struct Case {
    const char* name;
    double tnc_type;
    double dual_port;
    const char* path;
    const char* answer;
    std::vector<std::string> writes;
  };
  const std::vector<Case> cases = {
      {"TAPR, default answer",
       0,
       0,
       " VIA RELAY,WIDE",
       "",
       {"\x03", "B E 120\r", "ECHO ON\r", "BEACON EVERY 0\r", "AUTOLF ON\r\n"}},
      {"KAM turns 120 into 20",
       0,
       1,
       " VIA RELAY,WIDE",
       "120",
       {"\x03", "B E 20\r", "ECHO ON\r", "BEACON EVERY 0\r", "AUTOLF ON\r\n"}},
      {"AEA silenced, GATE path",
       -1,
       0,
       " VIA GATE,WIDE",
       "0",
       {"\x03", "B E 0\r", "UN KOVA VIA RELAY\r", "ECHO ON\r", "BEACON EVERY 0\r", "ALFD ON\r\n"}},
  };
  for (const Case& c : cases) {
    LinkFixture f;
    f.state.settings.tnc_type = c.tnc_type;
    f.state.settings.dual_port_tnc = c.dual_port;
    f.state.settings.unproto_path = c.path;
    // A small q confirms here and a capital one in the next test, so both are accepted.
    f.keyboard.Add("q");
    f.screen.answers.push_back(c.answer);
    TncLink link = f.MakeLink();
    EXPECT_TRUE(link.RestoreTnc()) << c.name;
    EXPECT_EQ(f.port->writes, c.writes) << c.name;
    EXPECT_TRUE(f.screen.HasPrefix("print:14,1: KOVA  has modified these TNC parameters:"));
    EXPECT_TRUE(f.screen.Has(
        "ask:To SILENCE your BText, enter 0.  Or enter a new value (if not 120)          "));
  }
}

// Two runs without the restore file. A return key leaves the TNC untouched, since nothing is
// written before the choice is made. Confirming with Q still succeeds: the lines of the file are
// left out, and the commands around them are sent.
TEST(RestoreTnc, AnyOtherKeyGoesBackAndAMissingFileIsShown) {
  LinkFixture f;
  f.files.erase("SYSTEM\\RESTORE.TNC");
  f.keyboard.Add("\r", 1005);  // the dialogue waits for it
  TncLink link = f.MakeLink();
  EXPECT_FALSE(link.RestoreTnc());
  EXPECT_TRUE(f.port->writes.empty());
  EXPECT_TRUE(f.screen.Has("print:21,1:File SYSTEM\\RESTORE.TNC not found!..."));
  EXPECT_TRUE(f.screen.Has(std::string("print:2,1:") + kResumedText));
  EXPECT_GE(f.clock.now, 1005);

  LinkFixture g;
  g.files.erase("SYSTEM\\RESTORE.TNC");
  g.keyboard.Add("Q");
  TncLink quit = g.MakeLink();
  EXPECT_TRUE(quit.RestoreTnc());
  EXPECT_EQ(g.port->writes, (std::vector<std::string>{"\x03", "B E 120\r", "AUTOLF ON\r\n"}));
}

TEST(CheckPorts, AnUnpluggedTncIsReportedAndInitialisedWhenItReturns) {
  LinkFixture f;
  f.state.tables.plist[5].Assign("W3ABC    ");
  TncLink link = f.MakeLink();
  // A vanished device shows both signs, the fault and the closed port. The fault is gone after one
  // look, so from then on the port's open state and the `tnc_lost` flag carry the story.
  f.port->fault = platform::SerialFault::kVanished;
  f.port->open = false;
  link.CheckPorts();
  EXPECT_TRUE(f.state.ports.tnc_lost);
  EXPECT_TRUE(f.screen.Has("short: COM1: unplugged!"));
  // While the port stays closed a further check writes nothing; initialising now would be lost on
  // an absent TNC.
  link.CheckPorts();
  EXPECT_TRUE(f.port->writes.empty());
  f.port->open = true;
  link.CheckPorts();
  EXPECT_FALSE(f.state.ports.tnc_lost);
  EXPECT_TRUE(f.screen.Has("short: COM1: is back"));
  ASSERT_FALSE(f.port->writes.empty());
  // The return runs the whole initialisation, from the control-C's to conv, and DTR and RTS must
  // be up again.
  EXPECT_EQ(f.port->writes.front(), "\x03\x03\x03");
  EXPECT_EQ(f.port->writes.back(), "conv\r");
  EXPECT_TRUE(f.port->dtr && f.port->rts);
  EXPECT_EQ(f.state.tables.plist[5].Trimmed(), "W3ABC");

  // An overflow or a device error is shown in the corner of the screen while the port stays open.
  f.port->fault = platform::SerialFault::kOverflow;
  link.CheckPorts();
  EXPECT_TRUE(f.screen.Has("print:1,52: Comm-buffer-overflow"));
  f.port->fault = platform::SerialFault::kDeviceIo;
  link.CheckPorts();
  EXPECT_TRUE(f.screen.Has("print:1,52:  I/O-glitch-"));
}

// Switch times of the HSP step over `seconds` of main-loop passes every 0.1 s; a fix that
// completes `fix_after_s` after a switch to the GPS (negative: never) returns the port early.
std::vector<std::pair<double, bool>> RunHsp(LinkFixture& f, TncLink& link, double seconds,
                                            double fix_after_s) {
  std::vector<std::pair<double, bool>> switches;
  bool on_gps = false;
  const double start = f.clock.now;
  while (f.clock.now - start < seconds) {
    // The fix is handled before the HSP step of the same pass, as a reader of the GPS would do it.
    // The small margin keeps a sum of 0.1 s steps from missing the moment by a rounding error.
    if (on_gps && fix_after_s >= 0 &&
        f.clock.now - f.state.loop.last_hsp_switch_s >= fix_after_s - 1e-9) {
      link.SelectSinglePortDevice(false);
    }
    link.HspChecks();
    const bool now_gps = (f.state.ports.modem_control & 1) == 0;
    if (now_gps != on_gps) switches.emplace_back(f.clock.now - start, now_gps);
    on_gps = now_gps;
    f.clock.Wait(0.1);
  }
  return switches;
}

TEST(HspChecks, SilentGpsTimesOutEveryPollPeriod) {
  LinkFixture f;
  f.state.settings.hardware_single_port = true;
  f.state.loop.last_second_port_poll_s = f.clock.now;
  TncLink link = f.MakeLink();
  const auto switches = RunHsp(f, link, 70, -1);
  // The limits must be passed, not just reached, so with a look every 0.1 s each comes one look
  // late: 30.1, then 2.3 s more to 32.4, then 62.5 and 64.8. The fifth switch would fall after the
  // 70 s.
  ASSERT_EQ(switches.size(), 4u);
  // To the GPS once 30 s have passed, back 2.2 s later, and again 30 s after the return.
  EXPECT_NEAR(switches[0].first, 30.1, 0.05);
  EXPECT_TRUE(switches[0].second);
  EXPECT_NEAR(switches[1].first, 32.4, 0.05);
  EXPECT_FALSE(switches[1].second);
  EXPECT_NEAR(switches[2].first, 62.5, 0.05);
  EXPECT_TRUE(f.screen.Has("short: HSP PORT TIME OUT..."));
  EXPECT_TRUE(f.screen.Has("short: Toggling for NMEA..."));
  EXPECT_NEAR(switches[3].first, 64.8, 0.05);
  EXPECT_TRUE(f.port->dtr && f.port->rts);  // back on the TNC
  EXPECT_TRUE(f.port->writes.empty());      // a TAPR TNC is sent nothing
}

// The fix comes 0.8 s after the switch, well inside the 2.2 s limit, so no time-out is shown. The
// switches fall near 30.1, 30.9, 61.0 and 61.8 s.
TEST(HspChecks, CompleteFixReturnsEarlyAndPicoGetsControlE) {
  LinkFixture f;
  f.state.settings.hardware_single_port = true;
  f.state.settings.tnc_type = tnc_type::kPico;
  f.state.loop.last_second_port_poll_s = f.clock.now;
  TncLink link = f.MakeLink();
  const auto switches = RunHsp(f, link, 65, 0.8);
  ASSERT_GE(switches.size(), 3u);
  EXPECT_NEAR(switches[1].first - switches[0].first, 0.8, 0.05);
  // The next switch is due one poll period after the return, not after the switch.
  EXPECT_NEAR(switches[2].first - switches[1].first, 30.1, 0.05);
  EXPECT_FALSE(f.screen.Has("short: HSP PORT TIME OUT..."));
  // Four switches but two control-E's: one for each trip to the GPS and back, not one for each
  // switch.
  EXPECT_EQ(f.port->writes, (std::vector<std::string>{"\x05", "\x05"}));
}

}  // namespace
}  // namespace station
