// The station's transmissions as the stand-in TNC records them: the beacon schedule from the
// moment the ports open, messages composed with keys and retried until the TNC plays back the
// acknowledgement, incoming messages acknowledged per copy, bulletins, and the transmit
// command's spacing. The TNC link, the screen and the stand-in TNC are the real ones; the
// main loop is stood in for by passes that run the periodic steps every 4.5 s and hand each
// monitor line with a message field to the message handler.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/basic_string.h"
#include "platform/keyboard/keyboard.h"
#include "station/core/screen/testing/fake_platform.h"
#include "station/messages/incoming.h"
#include "station/ports/devices/play_script.h"
#include "station/ports/devices/sim_serial_port.h"
#include "station/ports/port_screen.h"
#include "station/ports/tnc_link.h"
#include "station/state/station_views.h"
#include "station/transmit/scheduler.h"
#include "station/transmit/station_transmit.h"
#include "tests/whole/testing/tnc_record.h"

namespace station {
namespace {

using whole::Recorded;

class OnAir {
 public:
  explicit OnAir(const std::string& play) {
    state.settings.tnc_baud_text = "9600";
    state.tables.plist[0].Assign("N0CALL    211000 @211000/3850.00N/07700.00W-000/000Home QTH");
    state.tables.latest[0].Assign("N0CALL    211000 @211000/KOVA 7.7e on line.");
    state.tables.p_count = 1;
    state.tables.plist[1].Assign("FIRE      211000 +211000/3851.00N/07701.00W:Brush fire");
    state.tables.object_timers[1] = 0;
    state.tables.object_intervals[1] = 8;
    tncsim::SimOptions options;
    options.play = tncsim::ParsePlayScript(play);
    options.baud = 9600;
    port_ = std::make_shared<tncsim::SimSerialPort>(
        "COM1:", platform::SerialSettings{}, *platform.clock, options,
        [this](const std::string& line) { raw_record.push_back(line); });
    state.ports.tnc_port = port_;
    TncLinkDeps deps{PortsEnvOf(state),
                     port_screen,
                     *platform.clock,
                     *platform.keyboard,
                     [](const std::string&) { return std::optional<std::string>(""); },
                     {},
                     {},
                     {},
                     {}};
    link = std::make_unique<TncLink>(std::move(deps));
    transmit = std::make_unique<StationTransmit>(platform, TransmitPartsOf(state), screen, *link,
                                                 services);
    link->InitialiseTnc();
    t0 = Now();
    StartTransmitSchedule(transmit->Env());
  }

  double Now() { return platform.clock->SecondsSinceMidnight(); }

  // One pass: the periodic steps when their mark has passed, then the TNC port.
  void Pass() {
    if (Now() - next_periodic_ > 4.5) {
      next_periodic_ = Now() + platform.fake_random->value;
      TransmitSteps();
    }
    while (port_->Waiting() > 5) {
      Decode(link->ReadLine(1));
    }
    platform.clock->Wait(0.1);
  }
  // The transmit part's steps of a periodic pass, in the order the pass runs them.
  void TransmitSteps() {
    TransmitEnv& env = transmit->Env();
    transmit->BuildStamps();
    NetMinimizeRelease(env);
    TransmitCheck(env);
    DrawCountdown(env);
    SendQueuedQuery(env);
    DigipeatWatch(env);
    ChannelLoad(env);
    AutospacePass(env);
    MeteorScatterSlot(env);
  }
  void RunUntil(double offset_s) {
    while (Now() < t0 + offset_s) Pass();
  }
  void Key(const std::string& key, const std::string& typed = "") {
    platform.keys->Type(typed);
    transmit->HandleKey(key);
  }

  // The stand-in for the decoder: the leading junk (what is left of a TNC prompt) goes the way
  // the decoder drops it, and message fields go to the message handler.
  void Decode(std::string line) {
    while (!line.empty() &&
           !(line[0] == '$' || line[0] == '%' || (line[0] >= '0' && line[0] <= '9') ||
             (line[0] >= '@' && line[0] <= 'Z'))) {
      line.erase(0, 1);
    }
    const size_t gt = line.find('>');
    const size_t colon = line.find(':', gt == std::string::npos ? 0 : gt);
    if (gt == std::string::npos || colon == std::string::npos) return;
    const std::string info = line.substr(colon + 1);
    if (info.size() < 11 || info[9] != ':') return;
    MessageEnv messages = transmit->Env().Messages();
    HandleMessage(messages, info, common::PadRight(line.substr(0, gt), 9));
  }

  std::vector<Recorded> Record() const {
    std::vector<Recorded> out;
    for (const std::string& raw : raw_record) out.push_back(whole::ParseRecordLine(raw));
    return out;
  }
  // Offsets from the opening of the ports of the packets whose text holds `needle`.
  std::vector<double> Sent(const std::string& needle) const {
    std::vector<double> times;
    for (const Recorded& r : Record()) {
      if (r.mode == "conv" && r.line.find(needle) != std::string::npos) times.push_back(r.t - t0);
    }
    return times;
  }

  testing::FakePlatform platform;
  StationState state;
  Screen screen{platform, ScreenEnvOf(state)};
  ScreenForPorts port_screen{screen, platform};
  std::unique_ptr<TncLink> link;
  NoTransmitServices services;
  std::unique_ptr<StationTransmit> transmit;
  std::vector<std::string> raw_record;
  double t0 = 0;

 private:
  std::shared_ptr<tncsim::SimSerialPort> port_;
  double next_periodic_ = 0;
};

// Each report goes out at the first periodic pass after it falls due: no earlier, and at most
// one pass (5 s) and the command sequence before it later.
void ExpectSchedule(const std::vector<double>& sent, double first_due,
                    const std::vector<double>& intervals, const char* what) {
  ASSERT_GE(sent.size(), intervals.size() + 1) << what;
  double due = first_due;
  for (size_t i = 0; i <= intervals.size(); ++i) {
    EXPECT_GE(sent[i], due - 0.01) << what << " report " << i;
    EXPECT_LT(sent[i], due + 6) << what << " report " << i;
    if (i < intervals.size()) due = sent[i] + intervals[i];
  }
}

TEST(OnAir, BeaconScheduleFromThePortsOpening) {
  OnAir air("");
  air.RunUntil(330);
  ExpectSchedule(air.Sent("/3850.00N/07700.00W"), 2, {8, 18, 38, 78, 158}, "position");
  // The status from the start interval of 120 s: 242 s after the first report.
  ExpectSchedule(air.Sent("KOVA 7.7e on line."), 8, {242}, "status");
  // Objects: 14, 23, 36.5, 56.75 s apart, each report 0.4 s after its pass.
  ExpectSchedule(air.Sent("FIRE     *"), 0, {14, 23, 36.5, 56.75}, "object");

  // The lines byte for byte, and the status refresh with the beacon text command before the
  // status report.
  const std::vector<Recorded> record = air.Record();
  std::vector<std::string> texts;
  for (const Recorded& r : record) texts.push_back(r.mode + "|" + r.line);
  auto find = [&](const std::string& text, long from = 0) {
    return std::find(texts.begin() + from, texts.end(), text) - texts.begin();
  };
  const long position = find("conv|@211000/3850.00N/07700.00W-000/000Home QTH");
  const long beacon = find("cmd|BT /211000/3850.00N/07700.00W-000/000Home QTH");
  const long unproto = find("cmd|UN KOVA VIA RELAY,WIDE", beacon);
  const long status = find("conv|@211000/KOVA 7.7e on line.");
  EXPECT_LT(position, beacon);
  EXPECT_LT(beacon, unproto);
  EXPECT_LT(unproto, status);
  EXPECT_LT(status, static_cast<long>(texts.size()));
  EXPECT_NE(find("conv|FIRE     *211000/3851.00N/07701.00W:Brush fire"),
            static_cast<long>(texts.size()));
}

TEST(OnAir, ChangedPositionRestartsTheDecayAndQueuesTheBeaconText) {
  OnAir air("");
  air.RunUntil(160);
  air.state.tables.plist[0].Put(26, "3851.20N/07700.00W>090/025Mobile  ");
  air.RunUntil(760);
  // The old position went out at about 2, 10, 28, 66 and 144 s; the next report is due 158 s
  // after that, carries the new position and starts the decay again at 8 s, then 18.
  const std::vector<double> after_change = air.Sent("3851.20N/07700.00W>090/025Mobile");
  ASSERT_GE(after_change.size(), 3u);
  EXPECT_GT(after_change[0], 144 + 158);
  ExpectSchedule(after_change, after_change[0], {8, 18}, "moved position");
  // The TNC's beacon text follows at the next status report, before its UNPROTO command.
  const std::vector<Recorded> record = air.Record();
  size_t beacon = 0;
  while (beacon < record.size() &&
         !(record[beacon].line.rfind("BT /", 0) == 0 &&
           record[beacon].line.substr(10) == "/3851.20N/07700.00W>090/025Mobile")) {
    ++beacon;
  }
  ASSERT_LT(beacon + 3, record.size());
  EXPECT_EQ(record[beacon].mode, "cmd");
  EXPECT_GT(record[beacon].t - air.t0, after_change[0]);
  EXPECT_EQ(record[beacon + 1].line, "UN KOVA VIA RELAY,WIDE");
  EXPECT_EQ(record[beacon + 2].line, "conv");
  EXPECT_EQ(record[beacon + 3].line, "@211000/KOVA 7.7e on line.");
}

TEST(OnAir, MessagesAreRetriedUntilAckedAndQueuePerAddressee) {
  OnAir air(
      "@75\n"
      "W1ABC>KOVA,WIDE*:N0CALL   :ack1\n");
  air.RunUntil(30);
  air.Key("S", "W1ABC\rHello there\r");
  air.RunUntil(34);
  air.Key("S", "W1ABC\rSecond one\r");
  air.RunUntil(90);
  air.Key("S", "K9XYZ/WW\rVia the wide path\r");
  air.RunUntil(150);

  // Numbered, sent at once, retried 14 and 23 s later, and not after the ack (about 74 s).
  const std::vector<double> first = air.Sent("W1ABC    :Hello there{1");
  ASSERT_EQ(first.size(), 3u);
  EXPECT_NEAR(first[0], 30, 0.6);
  ExpectSchedule(first, first[0], {14, 23}, "message 1");

  // The second to the same station waited for that ack, then went out at once.
  const std::vector<double> second = air.Sent("W1ABC    :Second one{2");
  ASSERT_GE(second.size(), 1u);
  EXPECT_GT(second[0], 73);
  EXPECT_LT(second[0], 76);

  // The message on the named path: the path changed before it and back before the next own
  // report.
  const std::vector<Recorded> record = air.Record();
  size_t wide = 0;
  while (wide < record.size() && record[wide].line != "UN KOVA VIA WIDE,WIDE") ++wide;
  ASSERT_LT(wide, record.size());
  EXPECT_EQ(record[wide - 1].line, "^C");
  size_t next = wide + 1;
  while (next < record.size() && record[next].mode != "conv") ++next;
  ASSERT_LT(next, record.size());
  EXPECT_EQ(record[next].line, "K9XYZ    :Via the wide path{3");
  size_t back = next;
  while (back < record.size() && record[back].line != "UN KOVA VIA RELAY,WIDE") ++back;
  ASSERT_LT(back, record.size());
}

TEST(OnAir, IncomingMessageIsAckedPerCopyAndStoredOnceBulletinsSortAndReplace) {
  OnAir air(
      "@20\n"
      "K9XYZ>KOVA,WIDE*:N0CALL   :Are you there{5\n"
      "@10\n"
      "K9XYZ>KOVA,WIDE*:N0CALL   :Are you there{5\n"
      "W3BBB>KOVA:BLN1     :Swapfest Sunday\n"
      "K1AAA>KOVA:BLN2     :Net at 8\n"
      "@2\n"
      "W3BBB>KOVA:BLN1     :Swapfest moved to Monday{4\n");
  air.RunUntil(60);
  EXPECT_EQ(air.Sent("K9XYZ    :ack5").size(), 2u);
  const MessageState& m = air.state.messages;
  ASSERT_EQ(m.incoming_count, 1);
  EXPECT_EQ(m.incoming[1].text, "K9XYZ    :Are you there{5");
  EXPECT_EQ(m.incoming[1].dupes, 1);
  ASSERT_EQ(m.bulletin_count, 2);
  EXPECT_EQ(m.bulletins[1].Trimmed(), "K1AAA> BLN2 :Net at 8");
  EXPECT_EQ(m.bulletins[2].Trimmed(), "W3BBB> BLN1 :Swapfest moved to Monday");
  EXPECT_TRUE(m.bulletins_changed);
}

TEST(OnAir, TransmitCommandRefusesASecondXWithinEightSeconds) {
  OnAir air("");
  air.RunUntil(20);
  air.Key("X", "P");
  const double first_done = air.Now() - air.t0;
  air.RunUntil(first_done + 4.5);
  air.Key("X", "S");
  const std::string status_row = air.platform.text->RowText(air.screen.Rows() - 1);
  EXPECT_EQ(std::string(common::TrimRight(status_row)),
            " XMT aborted.  You are transmitting too rapidly.  (Wait 4 secs)...");
}

TEST(OnAir, KeysOfTheMessagePages) {
  OnAir air(
      "@5\n"
      "W3BBB>KOVA:BLN1     :Swapfest Sunday\n"
      "K1AAA>KOVA:W3BBB    :See you there\n");
  air.RunUntil(15);
  air.Key("B");
  EXPECT_EQ(air.state.screen.display_name, "BLTNS");
  EXPECT_EQ(std::string(common::TrimRight(air.platform.text->RowText(5))),
            "W3BBB> BLN1 :Swapfest Sunday");
  EXPECT_FALSE(air.state.messages.bulletins_changed);
  air.Key(platform::ExtendedKey(platform::scan::AltLetter('E')));
  EXPECT_EQ(air.state.messages.bulletin_count, 0);
  air.Key("T");
  EXPECT_EQ(air.state.screen.display_name, "MAIL");
  EXPECT_EQ(std::string(common::TrimRight(air.platform.text->RowText(23))),
            "K1AAA>W3BBB:See you there");
  air.Key("R");
  EXPECT_EQ(air.state.screen.display_name, "MSGS");
  EXPECT_EQ(std::string(common::TrimRight(air.platform.text->RowText(2))).substr(3),
            " ALL MESSAGES TO/FROM YOU");
  EXPECT_FALSE(air.transmit->HandleKey("Q"));  // not a key of these parts
}

}  // namespace
}  // namespace station
