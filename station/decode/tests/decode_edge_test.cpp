// Labels, filters, modes and the table side effects of received lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/basic_string.h"
#include "station/decode/batch/batch_decode.h"
#include "station/decode/do_rcv_pkt.h"
#include "station/decode/testing/decode_rows.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

// Stand-ins for the parts of other subsystems: each does what the test gives it.
struct StandInTraffic final : IncomingTraffic {
  // The empty bodies are needed because calling a std::function without a target throws
  // std::bad_function_call; a test that sets one hook can leave the others alone.
  std::function<void(std::string_view info, std::string_view sender)> message = [](auto, auto) {};
  std::function<void(std::string_view)> store = [](std::string_view) {};
  std::string Message(std::string_view info, std::string_view sender) override {
    message(info, sender);
    return "Msg:";
  }
  void StoreIncoming(std::string_view text) override { store(text); }
};

struct StandInTransmitter final : OwnTransmitter {
  std::function<void()> heard_back = [] {};
  std::function<void()> silence = [] {};
  void OwnPacketHeardBack() override { heard_back(); }
  void SilenceTransmitter() override { silence(); }
  void AnswerWeatherQuery() override {}
};

struct StandInQueries final : QueryReplies {
  std::function<void()> heard = [] {};
  void QueryHeard(DecodeContext&, const PacketHeader&) override { heard(); }
};

struct StandInGps final : GpsSentences {
  std::function<bool()> second_line_pending = [] { return false; };
  std::function<void()> second_line = [] {};
  void OwnSentence(DecodeContext&, std::string_view) override {}
  void RemoteSentence(DecodeContext&, PacketHeader&) override {}
  bool SecondLinePending(DecodeContext&) override { return second_line_pending(); }
  void SecondLine(DecodeContext&, std::string_view) override { second_line(); }
  void WriteDgps(std::string_view) override {}
};

struct StandInSharedPort final : SharedPortDevices {
  std::function<long(std::string& line)> arnav = [](std::string&) { return 0L; };
  long ConvertArnav(DecodeContext&, std::string& line) override { return arnav(line); }
  void DfjrBearing(DecodeContext&, std::string_view, int, char, std::string_view) override {}
};

struct StandInObjects final : ObjectReports {
  std::function<void(DecodeContext&, PacketHeader&)> rule = [](DecodeContext&, PacketHeader&) {};
  void Rewrite(DecodeContext& ctx, PacketHeader& header) override { rule(ctx, header); }
};

struct StandInScreen final : DecodeScreen {
  std::function<void(int)> alert = [](int) {};
  void MonitorRow(long, std::string_view, bool) override {}
  void ViewScroll(std::string_view) override {}
  void ViewMark(ViewMarker) override {}
  void ShowAt(int, int, std::string_view, int) override {}
  void ShortMessage(std::string_view, int) override {}
  void Alert(int number) override { alert(number); }
};

class Decode : public ::testing::Test {
 protected:
  // 15:30 on the 22nd comes back as 221530 in the records and as 55800 (15 x 3600 + 30 x 60) in
  // the fields that count seconds of the day.
  void SetUp() override {
    platform::DateTime at;
    ASSERT_TRUE(ParseAt("2026-12-22 15:30:00", at));
    station.SetTime(at);
    station.SetOwnStation("NOCALL");
  }
  std::string Label(const std::string& line) { return station.Feed(line).label; }
  DecodeStation station;
};

struct LabelRow {
  const char* name;
  std::string line;
  std::function<void(Settings&)> settings;
  const char* label;
};

TEST(DecodeLabels, EachLineGetsItsLabel) {
  const std::string pos = ":!4903.50N/07201.75W>";
  // The limits are tried on both sides. The > must stand in column 4 to 11: AB> puts it in column
  // 3 and ABCDEFGHIJK> in column 12, so both get No>:. The header AB1CD>KOVA: has 11 characters,
  // so 502 more make 513 and Long, while 501 make 512 and a decoded line. Where two settings meet,
  // as open channel and special mode do, the row fixes which one wins.
  const LabelRow rows[] = {
      {"TNC prompt", "cmd:", {}, "No>:"},
      {"no > in 4-11", "AB>KOVA:!4903.50N/07201.75W>", {}, "No>:"},
      {"source too long", "ABCDEFGHIJK>KOVA" + pos, {}, "No>:"},
      {"513 characters", "AB1CD>KOVA:" + std::string(502, 'x'), {}, "Long"},
      {"512 characters are decoded", "AB1CD>KOVA:" + std::string(501, 'x'), {}, "New:"},
      {"destination not accepted", "AB1CD>KITTY" + pos, {}, "To?"},
      {"filter off takes every destination", "AB1CD>KITTY" + pos,
       [](Settings& s) { s.other_beacons = false; }, "New:"},
      {"a sending program's destination", "AB1CD>APDW16" + pos, {}, "New:"},
      {"open channel takes every destination", "AB1CD>KITTY" + pos,
       [](Settings& s) { s.open_channel = true; }, "New:"},
      {"open channel leaves the special mode its say", "AB1CD>KITTY" + pos,
       [](Settings& s) {
         s.open_channel = true;
         s.special_mode = true;
       },
       "To?"},
      {"Mic-E destination with Mic-E information", "AB1CD>S32U6T:`(_fl!Z>/", {}, "New:"},
      {"Mic-E destination without it", "AB1CD>S32U6T" + pos, {}, "To?"},
      {"Mic-E information to another destination", "AB1CD>KITTY:`(_fl!Z>/", {}, "To?"},
      {"direct filter drops digipeated", "AB1CD>KOVA,RELAY*" + pos,
       [](Settings& s) { s.direct_filter = true; }, "Via?"},
      {"direct filter keeps direct", "AB1CD>KOVA" + pos,
       [](Settings& s) { s.direct_filter = true; }, "New:"},
      {"own packet", "NOCALL>KOVA" + pos, {}, "My:"},
      {"no colon", "AB1CD>KOVA !4903.50N/07201.75W>", {}, "Hdr?"},
      {"information field too short", "AB1CD>KOVA:ab", {}, "Hdr?"},
      {"HF gate", "AB1CD>KOVA,GATE" + pos, [](Settings& s) { s.hf_gate = true; }, "GFL*"},
      {"query with no responder yet", "AB1CD>KOVA:?KOVA?", {}, "KOV"},
      {"special mode drops KOVA", "AB1CD>KOVA" + pos, [](Settings& s) { s.special_mode = true; },
       "To?"},
      {"special mode takes SPCL", "AB1CD>SPCLX" + pos, [](Settings& s) { s.special_mode = true; },
       "New:"},
      {"special mode takes :ack in any case", "AB1CD>KOVA:NOCALL   :aCk1",
       [](Settings& s) { s.special_mode = true; }, "Msg:"},
      {"altnet", "AB1CD>KOVA" + pos, [](Settings& s) { s.altnet_to_address = "NET"; }, "To?"},
      {"altnet address", "AB1CD>NETX" + pos, [](Settings& s) { s.altnet_to_address = "NET"; },
       "New:"},
      {"game mode", "AB1CD>KOVA" + pos, [](Settings& s) { s.game_mode = true; }, "To?"},
      {"message", "AB1CD>KOVA:KB2ABC   :hello{1", {}, "Msg:"},
      {"message with SSID addressee", "AB1CD>KOVA:KB2-7    :hello", {}, "Msg:"},
      {"nine-letter addressee is no message", "AB1CD>KOVA:ABCDEFGHI:hello", {}, "New:"},
      {"relayed weather", "AB1CD>KOVA:#0123456789ABC", {}, "WX:"},
      {"object without its decoder", "AB1CD>KOVA:LEADER   *092345z4903.50N/07201.75W>", {}, "Add:"},
      {"killed object nobody knows", "AB1CD>KOVA:LEADER   _092345z4903.50N/07201.75W>", {}, "KOV"},
      {"ping", "AB1CD>KOVA:Ping! anyone", {}, "KOV"},
      {"port prefix removed", "p1 AB1CD>KOVA" + pos, {}, "New:"},
      {"leading junk removed", "\x01pAB1CD>KOVA" + pos, {}, "New:"},
      {"telemetry line is a beacon text",
       "AB1CD>KOVA:T#005,199,000,255,073,123,01101001",
       {},
       "New:"},
  };
  for (const auto& row : rows) {
    // A station per row keeps the rows independent; a text already stored by an earlier row would
    // get BCN: instead of New:.
    DecodeStation station;
    testing::StartRowStation(station);
    // A row with {} holds an empty function, which must not be called. Settings go in before the
    // line is fed, since the filters act during Feed.
    if (row.settings) row.settings(station.settings);
    EXPECT_EQ(station.Feed(row.line).label, row.label) << row.name;
  }
}

TEST_F(Decode, ConnectNoticeGoesToTheTerminal) {
  std::string notice;
  struct Terminal final : ConnectNotices {
    explicit Terminal(std::string& notice) : notice_(notice) {}
    void ConnectNotice(std::string_view line) override { notice_ = line; }
    std::string& notice_;
  } terminal(notice);
  station.Connect({.connect_notices = &terminal});
  EXPECT_EQ(Label("*** CONNECTED to W1AW"), "Hrd:");
  EXPECT_EQ(notice, "*** CONNECTED to W1AW");
}

TEST_F(Decode, NoPacketChangesNoTable) {
  Label("cmd:");
  Label("AB1CD>KOVA:ab");
  EXPECT_EQ(station.tables.p_count, 0);
  EXPECT_EQ(station.tables.latest_count, 0);
  EXPECT_EQ(station.tables.all_count, 0);
}

TEST_F(Decode, BeaconTextStoredOnceThenUnchanged) {
  EXPECT_EQ(Label("AB1CD>KOVA:Monitoring 146.52"), "New:");
  // Lists count from 1. A record is the sender padded to nine columns, a blank, the six-digit
  // received time, a blank, and the text from column 18.
  EXPECT_EQ(station.tables.latest[1].Trimmed(), "AB1CD     221530 Monitoring 146.52");
  EXPECT_EQ(station.tables.all_count, 1);
  // An unchanged text leaves the ALL list alone; a changed one is appended to it.
  EXPECT_EQ(Label("AB1CD>KOVA:Monitoring 146.52"), "BCN:");
  EXPECT_EQ(station.tables.all_count, 1);
  EXPECT_EQ(Label("AB1CD>KOVA:Now on 145.01"), "New:");
  EXPECT_EQ(station.tables.all_count, 2);
}

TEST_F(Decode, IdentificationBeaconOfKnownStationIgnored) {
  Label("AB1CD>KOVA:Monitoring 146.52");
  // The label has four characters, the last a blank. Stored as a beacon text, this packet would
  // replace the Monitoring text checked next.
  EXPECT_EQ(Label("AB1CD>ID:AB1CD/R RELAY/D"), "ID: ");
  EXPECT_EQ(station.tables.latest[1].Trimmed(), "AB1CD     221530 Monitoring 146.52");
}

TEST_F(Decode, PathListAndHeardCounts) {
  Label("AB1CD>KOVA,RELAY*:hello");
  // The first column is blank until the station is heard direct and an asterisk from then on; the
  // rest follows the newest header.
  EXPECT_EQ(station.tables.paths[1].Trimmed(), " AB1CD>KOVA,RELAY*:");
  Label("AB1CD>KOVA:hello");
  EXPECT_EQ(station.tables.paths[1].Trimmed(), "*AB1CD>KOVA:");
  Label("AB1CD>KOVA,RELAY*:hello");
  EXPECT_EQ(station.tables.paths[1].Trimmed(), "*AB1CD>KOVA,RELAY*:");  // mark stays
  // With the three packets above this makes 123, enough to run into the limit of 99 where the
  // count stops.
  for (int i = 0; i < 120; ++i) Label("AB1CD>KOVA:hello");
  const Tables& t = station.tables;
  EXPECT_GE(t.hour_column, 1);
  EXPECT_EQ(t.heard_log[static_cast<std::size_t>(t.hour_column)][1], 99);
  // Slot 0 of an hour column holds the hour itself, 15 here; the counts of the listed stations
  // start at slot 1.
  EXPECT_EQ(t.heard_log[static_cast<std::size_t>(t.hour_column)][0], 15);
  EXPECT_EQ(t.heard_log[0][1], 0);
}

TEST_F(Decode, SsidSymbolTablePacket) {
  EXPECT_EQ(Label("AB1CD>KOVA:!KOVA1<abcdefghijklmnopq"), "KOV");
  EXPECT_EQ(station.tables.ssid_symbols, "abcdefghijklmnopq");
  EXPECT_EQ(station.tables.latest_count, 0);
}

TEST_F(Decode, ViewBufferRing) {
  for (int i = 1; i <= 14; ++i) Label("line " + std::to_string(i));
  EXPECT_EQ(station.state.view[0], "line 14");
  EXPECT_EQ(station.state.view[1], "line 2");
  const auto listing = ViewListing(station.state);
  ASSERT_EQ(listing.size(), 13u);
  EXPECT_EQ(listing.front(), " line 2");
  EXPECT_EQ(listing.back(), " line 14");
}

TEST_F(Decode, MicETelemetryGoesToAllListOnce) {
  // The first eight bytes are the Mic-E report. After the next 29 come four values, 65 to 68,
  // which appear in the ALL line as 065 to 068, with --- in the fifth place.
  std::string line = "AB1CD>SUPRTW:";
  for (int b : {29, 100, 43, 78, 30, 60, 43, 62, 29, 65, 66, 67, 68}) {
    line.push_back(static_cast<char>(b));
  }
  station.Feed(line);
  station.Feed(line);  // the beacon line came after the first telemetry line: added again
  const Tables& t = station.tables;
  bool found = false;
  for (int i = 1; i <= t.all_count; ++i) {
    if (t.all[i].Trimmed() == "AB1CD     221530 T#MIC,065,066,067,068,---") found = true;
  }
  EXPECT_TRUE(found);
  const int count = t.all_count;
  station.Feed(line);
  EXPECT_EQ(t.all_count, count);  // the same telemetry as the newest line is not added
}

// Entry 0 belongs to the own station. An object called NOCALL bears the same name, so a plain
// lookup by name could hit that entry; the report has to go to entry 1 and leave entry 0 as it
// was.
TEST_F(Decode, ObjectNamedLikeOwnStationNeverReachesEntryZero) {
  // A stand-in object rule: the object's name becomes the sender.
  StandInObjects objects;
  station.Connect({.objects = &objects});
  objects.rule = [](DecodeContext& ctx, PacketHeader& h) {
    // Columns count from 1: name in 1 to 9, type in 10, time in 11 to 17, latitude in 18 to 25, so
    // an object report has its symbol table character in 26. Lines without a / there pass
    // unchanged.
    if (h.InfoAt(26) != '/') return;
    const std::string name(common::Left(h.Info(), 9));
    // For AB1CD>KOVA: the source ends at 5 and the header at 11, so this takes the six characters
    // >KOVA:. The parts are copied into strings before h.line is assigned, as a view into the old
    // line would not survive that.
    const std::string header(common::Mid(h.line, h.source_end + 1, h.header_end - h.source_end));
    h.line = name + header + std::string(common::MidFrom(h.Info(), 10));
    // The offsets must follow the new line, NOCALL   >KOVA:*092345z, where the name fills nine
    // columns and the colon stands at 9 + 6 = 15. Otherwise the information field would be cut at
    // the wrong place.
    h.source_end = 9;
    h.header_end = 9 + static_cast<long>(header.size());
    h.sender = name;
    ctx.state.is_object = true;
    FindStationFromPacket(ctx.tables, name, false);
  };
  const std::string own_before = station.tables.plist[0].Str();
  const LineOutcome out = station.Feed("AB1CD>KOVA:NOCALL   *092345z4903.50N/07201.75W>");
  EXPECT_EQ(out.label, "Add:");
  EXPECT_EQ(out.index, 1);
  EXPECT_EQ(station.tables.plist[0].Str(), own_before);
  EXPECT_EQ(std::string(common::TrimRight(out.record)),
            "NOCALL    221530 *092345z4903.50N/07201.75W>");
  // A kill of an object that is not listed stops with "Kld:".
  EXPECT_EQ(station.Feed("AB1CD>KOVA:GHOST    _092345z4903.50N/07201.75W>").label, "Kld:");
  // A killed object that is listed becomes type "-".
  const LineOutcome killed = station.Feed("AB1CD>KOVA:NOCALL   _092345z4903.50N/07201.75W>");
  EXPECT_EQ(killed.index, 1);
  // Offset 17 is column 18, where the type character stands.
  EXPECT_EQ(killed.record.substr(17, 1), "-");
}

TEST_F(Decode, OwnPacketHeardBackThroughDigipeater) {
  int heard_back = 0;
  StandInTransmitter transmitter;
  station.Connect({.transmitter = &transmitter});
  transmitter.heard_back = [&] { ++heard_back; };
  EXPECT_EQ(Label("NOCALL>KOVA,RELAY*:!4903.50N/07201.75W>"), "My:");
  EXPECT_EQ(heard_back, 0);  // outside Space mode only the label
  station.settings.space_format = true;
  EXPECT_EQ(Label("NOCALL>KOVA,RELAY*:!4903.50N/07201.75W>"), "My:");
  EXPECT_EQ(Label("NOCALL>KOVA:!4903.50N/07201.75W>"), "My:");  // heard direct: not repeated
  // Of the three own packets only the second counts: it came through RELAY* and Space mode was on.
  EXPECT_EQ(heard_back, 1);
  EXPECT_EQ(station.state.last_heard_self_s, 15 * 3600 + 30 * 60);
  EXPECT_EQ(station.tables.p_count, 0);
}

TEST_F(Decode, SilenceNoticeAndPing) {
  int silenced = 0;
  StandInTransmitter transmitter;
  StandInScreen screen;
  station.Connect({.transmitter = &transmitter}, &screen);
  transmitter.silence = [&] { ++silenced; };
  std::vector<int> alerts;
  screen.alert = [&](int n) { alerts.push_back(n); };
  // Characters 12-14 and 25-27 multiply to the check value (77 x 101), 19-20 the hour, 32-33 the
  // day.
  const std::string notice = "!KOVAM>xxxx077xxxx15xxxx101xxxx22";
  station.Feed("AB1CD>KOVA:KB1XX   :first");  // makes AB1CD known in the LATEST list
  // The hour 15 and the day 22 in the notice match the clock set in SetUp, and 077 x 101 gives
  // 7777. With 078 further down the product is 7878, and the transmitter is not told again.
  EXPECT_EQ(Label("AB1CD>KOVA:" + notice), "KOV");
  EXPECT_EQ(silenced, 1);
  EXPECT_EQ(station.state.silence_s, 15 * 3600 + 30 * 60);
  // Wrong check value: shown, not obeyed, and decoded on as a beacon text.
  EXPECT_EQ(Label("AB1CD>KOVA:!KOVAM>xxxx078xxxx15xxxx101xxxx22"), "New:");
  EXPECT_EQ(silenced, 1);

  // The test does not move the clock between the two pings, so the second falls inside the 10 s.
  EXPECT_EQ(Label("AB1CD>KOVA:Ping! anyone"), "KOV");
  EXPECT_EQ(alerts.back(), 5);
  // A second ping within 10 s is no ping: it is decoded as a beacon text.
  EXPECT_EQ(Label("AB1CD>KOVA:Ping! anyone"), "New:");
}

TEST_F(Decode, KilledReportOfUnknownSender) {
  // The type - marks a killed report. With the sender not in the P-List, decoding ends at Kll: and
  // makes no entry.
  EXPECT_EQ(Label("AB1CD>KOVA:-092345z4903.50N/07201.75W>"), "Kll:");
  EXPECT_EQ(station.tables.p_count, 0);
}

TEST_F(Decode, PartsOfOtherSubsystems) {
  // One list shared by the hooks records which part was called, with what and in which order, so
  // an extra call fails the comparison as well.
  std::vector<std::string> calls;
  StandInTraffic traffic;
  StandInQueries queries;
  StandInGps gps;
  station.Connect({.traffic = &traffic, .queries = &queries, .gps = &gps});
  traffic.message = [&](std::string_view, std::string_view sender) {
    calls.push_back("msg " + std::string(sender));
  };
  queries.heard = [&] { calls.push_back("query"); };
  traffic.store = [&](std::string_view text) { calls.push_back("in " + std::string(text)); };
  // This stays true for the whole test, yet vtg is expected once: the packets before the GPS
  // sentence still go their own way.
  gps.second_line_pending = [] { return true; };
  gps.second_line = [&] { calls.push_back("vtg"); };
  Label("AB1CD>KOVA:KB2ABC   :hello{1");
  Label("AB1CD>KOVA:?KOVA?");
  // The destination is the own callsign, so the text goes to the store hook, with the sender
  // padded to nine columns in front.
  Label("AB1CD>NOCALL:direct text");
  EXPECT_EQ(Label("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"), "LN2:");
  const std::vector<std::string> expected = {"msg AB1CD    ", "query", "in AB1CD    direct text",
                                             "vtg"};
  EXPECT_EQ(calls, expected);
}

TEST_F(Decode, ArnavLineInSinglePortMode) {
  station.settings.single_port_mode = true;
  station.settings.arnav = true;
  StandInSharedPort devices;
  station.Connect({.shared_port = &devices});
  // Runs inside Feed and rewrites the line in place. The 12 it returns matches the twelve header
  // characters it keeps; the decoder then goes on with the rewritten line, as the record shows.
  devices.arnav = [](std::string& line) {
    // The reader converts the data into a report after the header.
    line = line.substr(0, 12) + "@221530/4903.50N/07201.75W>ARNAV data";
    return 12L;
  };
  // The literal is split because a hex escape takes in the hex digits that follow it: \x02 written
  // directly before ARNAV would swallow the A.
  const LineOutcome out = station.Feed(
      "X\x03\x02"
      "ARNAV raw data");
  EXPECT_EQ(out.index, 0);
  EXPECT_EQ(out.label.substr(0, 4), "ARN:");
  EXPECT_EQ(std::string(common::TrimRight(out.record)),
            "NOCALL    221530 @221530/4903.50N/07201.75W>ARNAV data");
}

TEST_F(Decode, FullTablesThroughTheDecoder) {
  // Two stations more than the 94 entries the tables hold. The oldest, S1CALL and S2CALL, drop out
  // and the others move down, which leaves S3CALL in entry 1 and S96CALL in entry 94.
  for (int i = 1; i <= 96; ++i) {
    station.Feed("S" + std::to_string(i) + "CALL>KOVA:!4903.50N/07201.75W>");
  }
  const Tables& t = station.tables;
  EXPECT_EQ(t.p_count, 94);
  EXPECT_EQ(t.latest_count, 94);
  EXPECT_EQ(t.plist[94].Mid(1, 9), "S96CALL  ");
  EXPECT_EQ(t.plist[1].Mid(1, 9), "S3CALL   ");
  EXPECT_EQ(t.latest[94].Mid(1, 9), "S96CALL  ");
  // S94CALL, S95CALL and S96CALL came to this last slot in turn; the 1 shows that a newcomer does
  // not inherit the count of the station before it.
  EXPECT_EQ(t.heard_log[static_cast<std::size_t>(t.hour_column)][94], 1);
}

// With HF on and an offset of -5, 21:30 on the 15th becomes 02:30 on the 16th, so the day has to
// carry over too. Without HF the time is not shifted; the other flag only changes the ending from
// / to z.
TEST(DecodeClockStamps, HfShiftsToUtc) {
  const platform::DateTime t{2026, 12, 15, 21, 30, 0};
  EXPECT_EQ(MakeDecodeClock(t, false, true, -5).received_time, "160230");
  EXPECT_EQ(MakeDecodeClock(t, false, true, -5).time_stamp, "160230z");
  EXPECT_EQ(MakeDecodeClock(t, false, false, -5).time_stamp, "152130/");
  EXPECT_EQ(MakeDecodeClock(t, true, false, -5).time_stamp, "152130z");
}

}  // namespace
}  // namespace station
