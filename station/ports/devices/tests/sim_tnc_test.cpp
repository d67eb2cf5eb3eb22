/*
 * Checks the simulated text TNC, the play scripts it sends, the format of its record lines and the
 * serial port wrapped around it. The TNC has no clock of its own: Receive and TakeOutput are told
 * the time in seconds, so the tests pass times that move forward, except at midnight. Input
 * changes the mode or settings and queues replies; TakeOutput hands over only what would have been
 * sent by then, at the line's speed. The port tests add a clock, stubbed files and a receive
 * buffer of limited size.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "station/ports/devices/play_script.h"
#include "station/ports/devices/sim_serial_port.h"
#include "station/ports/devices/sim_tnc.h"
#include "station/ports/devices/testing/step_clock.h"

namespace tncsim {
namespace {

// The sink keeps a pointer to this object, so a Recorded is declared before the TNC that writes to
// it and must outlive it.
struct Recorded {
  std::vector<std::string> lines;
  SimTnc::RecordSink Sink() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
};

// Output of the TNC well after everything has been sent.
std::string Drain(SimTnc& tnc, double& t) {
  // The caller's time moves too, so the next Receive does not happen before output already taken.
  t += 5;
  return tnc.TakeOutput(t);
}

TEST(SimTncCommands, ControlCEntersCommandModeAndRepeatsAreHarmless) {
  Recorded rec;
  SimTnc tnc({}, rec.Sink());
  double t = 100;
  EXPECT_FALSE(tnc.InCommandMode());
  tnc.Receive("\x03\x03\x03", t);
  EXPECT_TRUE(tnc.InCommandMode());
  EXPECT_EQ(Drain(tnc, t), "\r\ncmd:\r\ncmd:\r\ncmd:");
  ASSERT_EQ(rec.lines.size(), 3u);
  // The mode column is the one in force when the byte arrived: the first ^C still counts as
  // converse, the second already as command.
  EXPECT_EQ(rec.lines[0], "100.000\tconv\t^C");
  EXPECT_EQ(rec.lines[1], "100.000\tcmd\t^C");
  // An empty line just prompts again.
  tnc.Receive("\r", t);
  EXPECT_EQ(Drain(tnc, t), "\r\ncmd:");
}

TEST(SimTncCommands, RemembersTheSettingsTheStationSends) {
  Recorded rec;
  SimTnc tnc({}, rec.Sink());
  double t = 10;
  tnc.Receive("\x03", t);
  Drain(tnc, t);
  struct Case {
    std::string line;
    std::string reply;
  };
  // The cases share one TNC and their order matters: "unproto" shows what the UN line before it
  // set, and "B" what "B E 120" left. Setting a value answers with the old one; naming it alone
  // shows the present one.
  const std::vector<Case> cases = {
      {"MYCALL N0DEMO", "MYCALL was NOCALL\r\ncmd:"},
      {"UN KOVA VIA RELAY,WIDE", "UNPROTO was CQ\r\ncmd:"},
      {"unproto", "UNPROTO KOVA VIA RELAY,WIDE\r\ncmd:"},
      {"MYA ECHO", "MYALIAS was \r\ncmd:"},
      {"ECHO OFF", "ECHO was OFF\r\ncmd:"},
      {"B E 120", "B was OFF\r\ncmd:"},
      {"B", "B E 120\r\ncmd:"},
      {"D", "Not while disconnected\r\ncmd:"},
      {"~a", "\r\ncmd:"},  // a port switch alone
      {"*junk", "?EH\r\ncmd:"},
  };
  for (const Case& c : cases) {
    tnc.Receive(c.line + "\r", t);
    EXPECT_EQ(Drain(tnc, t), c.reply) << c.line;
  }
  EXPECT_EQ(tnc.MyCall(), "N0DEMO");
  EXPECT_EQ(tnc.MyAlias(), "ECHO");
  EXPECT_EQ(tnc.UnprotoDest(), "KOVA");
  EXPECT_EQ(tnc.UnprotoPath(), (std::vector<std::string>{"RELAY", "WIDE"}));
  EXPECT_EQ(tnc.Parameters().at("ECHO"), "OFF");
  tnc.Receive("conv\r", t);
  EXPECT_FALSE(tnc.InCommandMode());
  EXPECT_EQ(Drain(tnc, t), "");
  // K leaves command mode just as conv does, and is recorded under the mode it was typed in.
  tnc.Receive("\x03K\r", t);
  EXPECT_FALSE(tnc.InCommandMode());
  EXPECT_TRUE(rec.lines.back().ends_with("\tcmd\tK"));
}

TEST(SimTncConverse, EachLineIsAPacketAndEchoIsHeardBackOnce) {
  SimOptions options;
  options.echo = true;
  SimTnc tnc(options, nullptr);
  double t = 0;
  tnc.Receive("\x03MYCALL N0DEMO\rUN KOVA VIA RELAY,WIDE\rconv\r", t);
  Drain(tnc, t);
  // The two spaces before the CR belong to the packet and must come through untrimmed.
  tnc.Receive("!3854.00N/07702.00W# hello  \r", t);
  // Sent, but not heard back before the digipeater had its turn.
  EXPECT_EQ(tnc.TakeOutput(t + 0.5), "");
  // The copy heard back has RELAY marked with an asterisk as the hop that repeated it; the packet
  // kept in Transmitted has no mark.
  EXPECT_EQ(Drain(tnc, t), "N0DEMO>KOVA,RELAY*,WIDE:!3854.00N/07702.00W# hello  \r");
  EXPECT_EQ(Drain(tnc, t), "");
  // The 2PORT prefixes select the radio port; they are not part of the packet.
  tnc.Receive("~a>status\r|A", t);
  ASSERT_EQ(tnc.Transmitted().size(), 2u);
  EXPECT_EQ(tnc.Transmitted()[0], "N0DEMO>KOVA,RELAY,WIDE:!3854.00N/07702.00W# hello  ");
  EXPECT_EQ(tnc.Transmitted()[1], "N0DEMO>KOVA,RELAY,WIDE:>status");
  // Without a path there is no digipeater to repeat it.
  tnc.Receive("\rUN KOVA\rconv\r", t);  // (the "|A" above ends up in front of the CR)
  Drain(tnc, t);
  // The TNC is still in converse mode here, where UN KOVA would be plain text; the ^C makes it a
  // command, and leaving out VIA clears the old path.
  tnc.Receive("\x03UN KOVA\rconv\rplain\r", t);
  EXPECT_EQ(Drain(tnc, t).find("plain"), std::string::npos);
  EXPECT_EQ(tnc.Transmitted().back(), "N0DEMO>KOVA:plain");
}

TEST(SimTncConverse, ConnectNoticeComesAfterTheFirstConv) {
  SimOptions options;
  options.connect_call = "W3XYZ";
  SimTnc tnc(options, nullptr);
  double t = 0;
  // The literal is split because a hex escape takes every hex digit after it: "\x03conv" would
  // start with the single character 0x3C.
  tnc.Receive(
      "\x03"
      "conv\r",
      t);
  // The prompt answers the ^C; conv itself prints nothing, and the notice is not yet due after one
  // second.
  EXPECT_EQ(tnc.TakeOutput(1), "\r\ncmd:");
  EXPECT_FALSE(tnc.Connected());
  EXPECT_EQ(tnc.TakeOutput(4), "*** CONNECTED to W3XYZ\r");
  EXPECT_TRUE(tnc.Connected());
  // While connected, lines go to the other station, not out as beacons.
  tnc.Receive("hi there\r", 5);
  EXPECT_TRUE(tnc.Transmitted().empty());
  tnc.Receive(
      "\x03"
      "D\r",
      6);
  EXPECT_EQ(tnc.TakeOutput(9), "\r\ncmd:*** DISCONNECTED\r\ncmd:");
  EXPECT_FALSE(tnc.Connected());
}

TEST(PlayScript, ParsesLinesWaitsEscapesAndComments) {
  const auto items = ParsePlayScript(
      "# made by hand\r\n@2.5\nW3ABC>KOVA:>hi\n\n\\x23not a comment\nK3X>KOVA:a\\x1Cb\\xzz\n"
      "@soon\n@0\n");
  // The comment, the blank line and the zero wait leave no item. \x23 gives a line that starts
  // with '#', and \xzz, not being hex, stays as typed.
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].kind, PlayItem::Kind::kWait);
  EXPECT_DOUBLE_EQ(items[0].wait_s, 2.5);
  EXPECT_EQ(items[1].line, "W3ABC>KOVA:>hi");
  EXPECT_EQ(items[2].line, "#not a comment");
  EXPECT_EQ(items[3].line, std::string("K3X>KOVA:a\x1C"
                                       "b\\xzz"));
  EXPECT_EQ(items[4].line, "@soon");  // not a number: a line like any other
}

TEST(PlayScript, LinesArePacedWaitsCountAndTheScriptLoops) {
  SimOptions options;
  options.play = ParsePlayScript("AAAAAAAA\n@10\nBBBBBBBB\n");
  options.baud = 90;  // 9 characters a second: a line with its CR takes one second
  options.loop = true;
  SimTnc tnc(options, nullptr);
  // The first call starts the script, at 100. The first line is complete at 101, the wait ends at
  // 111, the second line is complete at 112, and the repeated first line at 113.
  EXPECT_EQ(tnc.TakeOutput(100), "");
  EXPECT_EQ(tnc.TakeOutput(100.99), "");
  EXPECT_EQ(tnc.TakeOutput(101), "AAAAAAAA\r");
  EXPECT_EQ(tnc.TakeOutput(111.5), "");
  EXPECT_EQ(tnc.TakeOutput(112), "BBBBBBBB\r");
  EXPECT_EQ(tnc.TakeOutput(113), "AAAAAAAA\r");
  // Past midnight the clock restarts from 0; the script goes on.
  EXPECT_EQ(tnc.TakeOutput(86399), "");  // (a long pause: the backlog is skipped)
  std::string after;
  // One round lasts 12 s, so 30 s of polling is sure to include the second line.
  for (double s = 0; s < 30; s += 1) after += tnc.TakeOutput(s);
  EXPECT_NE(after.find("BBBBBBBB\r"), std::string::npos);
}

// A wait between the station's passes sleeps until the next line or reply has been sent.
TEST(PlayScript, SaysWhenTheNextOutputIsDue) {
  SimOptions options;
  options.play = ParsePlayScript("AAAAAAAA\n@10\nBBBBBBBB\n");
  options.baud = 90;  // a line with its CR takes one second
  SimTnc tnc(options, nullptr);
  EXPECT_EQ(tnc.SecondsToNextOutput(100), 0) << "not started yet";
  EXPECT_EQ(tnc.TakeOutput(100), "");
  EXPECT_DOUBLE_EQ(tnc.SecondsToNextOutput(100), 1) << "the first line on the line";
  EXPECT_EQ(tnc.TakeOutput(101), "AAAAAAAA\r");
  // The end of the wait counts as an event of its own: 10 s, not the 11 s until the next line is
  // complete.
  EXPECT_DOUBLE_EQ(tnc.SecondsToNextOutput(101), 10) << "the wait";
  EXPECT_EQ(tnc.TakeOutput(111.5), "");
  EXPECT_DOUBLE_EQ(tnc.SecondsToNextOutput(111.5), 0.5);
  tnc.Receive("\x03", 111.5);
  EXPECT_DOUBLE_EQ(tnc.SecondsToNextOutput(111.5), 0.5) << "the line being sent comes first";
  // The prompt waits its turn behind the line already going out, which ends at 112.
  EXPECT_EQ(tnc.TakeOutput(113), "BBBBBBBB\r\r\ncmd:");
  EXPECT_EQ(tnc.SecondsToNextOutput(113), std::numeric_limits<double>::infinity())
      << "the script has ended";
}

TEST(RecordFormat, ControlAndHighBytesAreWrittenReadably) {
  EXPECT_EQ(FormatRecordLine(3600.5, false, "UN KOVA VIA RELAY,WIDE"),
            "3600.500\tconv\tUN KOVA VIA RELAY,WIDE");
  EXPECT_EQ(FormatRecordLine(0.0004, true, std::string("\x03\tx\x7f\xb0~", 6)),
            "0.000\tcmd\t^C^Ix\\x7F\\xB0~");
}

TEST(SimPort, PlaysOnTheProgramsClockAndOverflowsLikeAUart) {
  testing::StepClock clock(50);
  std::vector<std::string> recorded;
  SimFiles files;
  files.read = [](const std::string& name) -> std::optional<std::string> {
    if (name != "SYSTEM\\DEMO.LOG") return std::nullopt;
    return std::string("W3ABC>KOVA:>one\nW3ABC>KOVA:>two\n");
  };
  files.open_record = [&](const std::string&, std::string&) -> SimTnc::RecordSink {
    return [&](const std::string& line) { recorded.push_back(line); };
  };
  platform::SerialSettings settings;
  // Each line is 16 characters with its CR, 32 in all. A buffer of 20 loses the oldest 12, which
  // leaves "one", its CR and the whole second line.
  settings.buffer_size = 20;
  std::string error;
  auto port = MakeSimPort("COM1:", "SYSTEM\\DEMO.LOG,record=r.txt", settings, clock, files, error);
  ASSERT_TRUE(port) << error;
  // This first look starts the script, so it has to come before the clock is moved.
  EXPECT_EQ(port->Waiting(), 0u);
  clock.Wait(10);
  EXPECT_EQ(port->Waiting(), 20u);
  EXPECT_EQ(port->TakeFault(), platform::SerialFault::kOverflow);
  // Taking the fault clears it, so one overflow is reported once.
  EXPECT_EQ(port->TakeFault(), platform::SerialFault::kNone);
  EXPECT_EQ(port->Read(100), "one\rW3ABC>KOVA:>two\r");
  port->Write("\x03");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0], "60.000\tconv\t^C");

  EXPECT_FALSE(MakeSimPort("COM1:", "MISSING.LOG", settings, clock, files, error));
  EXPECT_NE(error.find("MISSING.LOG"), std::string::npos);
}

TEST(SimPort, DeviceTextOptions) {
  std::string error;
  auto device = ParseSimDevice("SYSTEM\\DEMO.LOG,record=/tmp/r.txt,loop,echo,connect=W3XYZ", error);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->play_file, "SYSTEM\\DEMO.LOG");
  EXPECT_EQ(device->record_file, "/tmp/r.txt");
  EXPECT_TRUE(device->loop);
  EXPECT_TRUE(device->echo);
  EXPECT_EQ(device->connect_call, "W3XYZ");
  // An empty text is valid here: a TNC with nothing to play can still answer commands.
  device = ParseSimDevice("", error);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->play_file, "");
  EXPECT_FALSE(ParseSimDevice("X.LOG,lop", error));
  EXPECT_NE(error.find("lop"), std::string::npos);
}

}  // namespace
}  // namespace tncsim
