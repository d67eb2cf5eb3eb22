// The station decoder on its own: what its result points at, the settings and screen state it
// reads at each line, its screen output, and the counts of report kinds whose part is missing.
#include "station/decode/station_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/basic_string.h"
#include "platform/clock/virtual/virtual_clock.h"
#include "station/decode/report_table.h"

namespace station {
namespace {

// Turns screen calls into lines of text in the order they come, so a test can compare the whole
// sequence and also notice a call it did not expect. The flag of MonitorRow and the last number of
// ShowAt and ShortMessage are left out, so no test here can depend on them.
class RecordingScreen final : public DecodeScreen {
 public:
  std::vector<std::string> calls;
  void MonitorRow(long column, std::string_view text, bool) override {
    calls.push_back("row " + std::to_string(column) + " " + std::string(text));
  }
  void ViewScroll(std::string_view text) override {
    calls.push_back("scroll " + std::string(text));
  }
  // The marker is stored as its number. The marker test builds the same "mark N" text to look for
  // it, so the two spellings must stay alike.
  void ViewMark(ViewMarker marker) override {
    calls.push_back("mark " + std::to_string(static_cast<int>(marker)));
  }
  void ShowAt(int row, int column, std::string_view text, int) override {
    calls.push_back("at " + std::to_string(row) + "," + std::to_string(column) + " " +
                    std::string(text));
  }
  void ShortMessage(std::string_view text, int) override {
    calls.push_back("short " + std::string(text));
  }
  void Alert(int number) override { calls.push_back("alert " + std::to_string(number)); }
};

// A decoder with the tables, settings, clock and screen it works on, open for a test to set up or
// inspect between lines. Without collaborators it runs with its optional parts missing, which is
// what the counting test needs.
struct Station {
  explicit Station(const DecodeCollaborators& collaborators = {})
      : decoder(tables, state, settings, screen_state, clock, screen, collaborators) {
    tables.plist[0].Assign("NOCALL    221530 @221530/0000.00N/00000.00W/NewUser");
  }
  // The view line is stored first, as a separate step, because Decode does not do it for the
  // caller. The returned result is a copy, but its record pointers lead into state, so they hold
  // no longer than this Station and show new contents after the next line.
  DecodeResult Decode(const std::string& line) {
    DecodeResult result;
    decoder.StoreViewLine(line);
    decoder.Decode(line, result);
    return result;
  }
  // A kind that has not come up yet has no entry in the map. Zero counts are returned for it, so a
  // test can ask for any kind without an exception.
  ReportCount Count(std::string_view kind) const {
    const auto found = state.report_counts.find(kind);
    return found == state.report_counts.end() ? ReportCount{} : found->second;
  }

  Tables tables;
  DecodeState state;
  Settings settings;
  ScreenState screen_state;
  // The clock stands at day 22, 15:30, which is where the received time 221530 in the expected
  // records comes from.
  platform::VirtualClock clock{platform::DateTime{2026, 12, 22, 15, 30, 0}};
  RecordingScreen screen;
  // Must stay the last member. Members are built in the order they are declared, and the decoder
  // is handed the ones above; placed earlier, it would be built on objects that do not exist yet.
  StationDecoder decoder;
};

TEST(StationDecoder, ResultPointsAtTheDecodersOwnRecords) {
  Station s;
  const DecodeResult first = s.Decode("AB1CD>KOVA:!4903.50N/07201.75W>home");
  EXPECT_EQ(first.heard_text, "New:");
  EXPECT_TRUE(first.updated);
  ASSERT_TRUE(first.source.Present());
  EXPECT_EQ(first.source.index, 1);
  EXPECT_EQ(first.source.record, &s.state.work_record);
  // The held-back and object pointers are set even when the line brought neither. A caller has to
  // ask Present() and must not take a pointer that is not null as a sign of content.
  EXPECT_EQ(first.held_back.record, &s.state.held_back.record);
  EXPECT_EQ(first.object.record, &s.state.object_update.record);
  EXPECT_FALSE(first.held_back.Present());
  EXPECT_FALSE(first.object.Present());
  EXPECT_FALSE(first.has_second_line);
  // The work record carries "%" in column 10, between the nine callsign columns and the time, so a
  // comparison with a plain table record has to allow for it.
  EXPECT_EQ(common::TrimRight(first.source.record->View()),
            "AB1CD    %221530 !******/4903.50N/07201.75W>home");

  // The next line reuses the record: what the first result pointed at is gone.
  const DecodeResult second = s.Decode("KC2XYZ>KOVA:!4237.14N/07120.83W-");
  EXPECT_EQ(second.source.record, first.source.record);
  EXPECT_EQ(common::Left(first.source.record->View(), 6), "KC2XYZ");
  // The view counts from 0, so the second stored line is at 1.
  EXPECT_EQ(s.state.view[1], "KC2XYZ>KOVA:!4237.14N/07120.83W-");
}

// The settings are changed between lines on one decoder. A decoder that copied them when it was
// built would give the same label twice here.
TEST(StationDecoder, ReadsSettingsAndScreenStateAtEachLine) {
  Station s;
  // The asterisk after WIDE marks the packet as already repeated, which is what the direct filter
  // turns away. The second pass still says "New:" and not "Pos:", so the refused line left no
  // entry behind.
  const std::string digipeated = "KC2XYZ>KOVA,WIDE*:!4237.14N/07120.83W-";
  s.settings.direct_filter = true;
  EXPECT_EQ(s.Decode(digipeated).heard_text, "Via?");
  s.settings.direct_filter = false;
  EXPECT_EQ(s.Decode(digipeated).heard_text, "New:");

  // A hooked station's options cover the monitor row; the VIEW page scrolls the line instead.
  s.screen.calls.clear();
  // Comparing the full list of calls shows that the alert still goes out while the monitor row is
  // held back, since a "row" line would make the lists differ.
  s.tables.kept.hooked_station = 1;
  s.Decode("AB1CD>KOVA:Monitoring 146.52");
  EXPECT_EQ(s.screen.calls, std::vector<std::string>({"alert 6"}));
  s.screen.calls.clear();
  // -1 stands for no hooked station, because 0 is a valid entry, the own station.
  s.tables.kept.hooked_station = -1;
  s.screen_state.display_name = "VIEW";
  s.Decode("AB1CD>KOVA:Monitoring 145.01");
  EXPECT_EQ(s.screen.calls,
            std::vector<std::string>({"scroll AB1CD>KOVA:Monitoring 145.01", "alert 6"}));
}

// Each row looks for its marker exactly once among the calls. Their order is left open, because
// the VIEW page also scrolls the line itself.
TEST(StationDecoder, ViewMarkersTellWhatTheParserMadeOfALine) {
  struct Row {
    const char* name;
    std::string line;
    std::function<void(Settings&)> settings;
    ViewMarker marker;
  };
  const Row rows[] = {
      {"query", "AB1CD>KOVA:?KOVA?", {}, ViewMarker::kQuery},
      {"message", "AB1CD>KOVA:KB2ABC   :hello", {}, ViewMarker::kMessage},
      {"remote NMEA", "AB1CD>GPS:$GPRMC,153000,A,4903.50,N,07201.75,W", {}, ViewMarker::kNmea},
      {"HF gate", "AB1CD>KOVA,GATE:!4903.50N/07201.75W>", [](Settings& st) { st.hf_gate = true; },
       ViewMarker::kGateDropped},
  };
  for (const Row& row : rows) {
    Station s;
    s.screen_state.display_name = "VIEW";
    // Rows without a setting hold an empty function, and calling that would throw
    // std::bad_function_call.
    if (row.settings) row.settings(s.settings);
    s.Decode(row.line);
    const std::string mark = "mark " + std::to_string(static_cast<int>(row.marker));
    EXPECT_EQ(std::count(s.screen.calls.begin(), s.screen.calls.end(), mark), 1) << row.name;
  }
}

// Each missing part: the packet keeps the label it always had, and its kind is counted as not
// decoded.
TEST(StationDecoder, MissingPartsAreCountedAsNotDecoded) {
  // The kind is the key under which the decoder counts the report, and the label is what the
  // operator sees. They are checked apart, because a missing part must change the count and leave
  // the label alone.
  struct Row {
    const char* name;
    std::string line;
    std::function<void(Settings&)> settings;
    std::string_view kind;
    const char* label;
  };
  // This line is a complete position with weather, so it still gets the label "New:". What goes
  // uncounted as decoded is the alarm part alone, under a kind of its own.
  const std::string wx = "WX1>KOVA:@092345z4903.50N/07201.75W_220/004g005t077r000p000P000h50b09900";
  // Some kinds are reached just with the right setting. "Monitoring 146.52" appears twice for that
  // reason: plain, it is looked up under the LATEST page, and with CW identification on, under
  // Morse. The own packet row relies on NOCALL in entry 0. The ARNAV text is split in two literals
  // because the A after \x02 would otherwise be read as a further hex digit.
  const Row rows[] = {
      {"connect notice", "*** CONNECTED to W1AW", {}, "connect notice", "Hrd:"},
      {"message", "AB1CD>KOVA:KB2ABC   :hello{1", {}, "message", "Msg:"},
      {"to own call", "AB1CD>NOCALL:direct text", {}, "to own call", "To?"},
      {"query", "AB1CD>KOVA:?KOVA?", {}, "query", "KOV"},
      {"object", "AB1CD>KOVA:LEADER   *092345z4903.50N/07201.75W>", {}, "object", "Add:"},
      {"relayed weather", "AB1CD>KOVA:#0123456789ABC", {}, "relayed weather", "WX:"},
      {"remote NMEA", "AB1CD>GPS:$GPRMC,153000,A,4903.50,N", {}, "remote NMEA", "Add:"},
      {"weather alarm", wx, {}, "weather alarm", "New:"},
      {"LATEST page", "AB1CD>KOVA:Monitoring 146.52", {}, "LATEST page", "New:"},
      {"NMEA second line",
       "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K",
       {},
       "NMEA second line",
       "No>:"},
      {"compact beacon", "KOVA DE AB1CD 4903.50N/07201.75W", {}, "compact beacon", "No>:"},
      {"DX spot", "AB1CD>KOVA:DX de W1AW: 14025.0 K2XX", [](Settings& st) { st.dx_mode = true; },
       "DX spot", "BCN:"},
      {"own packet heard back", "NOCALL>KOVA,RELAY*:!4903.50N/07201.75W>",
       [](Settings& st) { st.space_format = true; }, "own packet heard back", "My:"},
      {"own GPS in single-port mode", "$GPRMC,153000,A,4903.50,N,07201.75,W",
       [](Settings& st) { st.single_port_mode = true; }, "own NMEA", "Hrd:"},
      {"ARNAV",
       "X\x03\x02"
       "ARNAV raw data",
       [](Settings& st) {
         // Both settings are needed before the line is taken as ARNAV data; the DFjr row likewise
         // pairs single-port mode with its unit.
         st.single_port_mode = true;
         st.arnav = true;
       },
       "ARNAV", "ARN:"},
      {"DFjr", "%123/Q",
       [](Settings& st) {
         st.single_port_mode = true;
         st.df_setup_unit = df_unit::kSetupDfjr;
       },
       "DFjr bearing", "Hrd:"},
      {"Morse", "AB1CD>KOVA:Monitoring 146.52", [](Settings& st) { st.cw_identification = true; },
       report_kind::kMorse, "New:"},
  };
  for (const Row& row : rows) {
    // A new station starts with empty counts, so the 1 below comes from this row's line and from
    // no earlier one.
    Station s;
    if (row.settings) row.settings(s.settings);
    EXPECT_EQ(s.Decode(row.line).heard_text, row.label) << row.name;
    const ReportCount count = s.Count(row.kind);
    EXPECT_EQ(count.not_decoded, 1) << row.name;
    EXPECT_EQ(count.decoded, 0) << row.name;
  }
}

TEST(StationDecoder, PartsThatAreThereGetTheirReports) {
  // The label "Ack:" is one the decoder does not give by itself for a message; without this part
  // the same line is labelled "Msg:". Seeing "Ack:" therefore proves that the returned text is
  // used.
  struct Traffic final : IncomingTraffic {
    std::vector<std::string> seen;
    std::string Message(std::string_view info, std::string_view sender) override {
      // The bar shows where the two arguments meet and that the sender arrives filled up to nine
      // columns: AB1CD and four blanks.
      seen.push_back(std::string(sender) + "|" + std::string(info));
      return "Ack:";
    }
    // The text to store comes as one piece, with the sender in the first nine columns and the
    // packet text directly behind it.
    void StoreIncoming(std::string_view text) override { seen.push_back(std::string(text)); }
  } traffic;
  // The decoder gets a pointer, so traffic is declared before the station and outlives it.
  Station s({.traffic = &traffic});
  EXPECT_EQ(s.Decode("AB1CD>KOVA:KB2ABC   :hello{1").heard_text, "Ack:");
  s.Decode("AB1CD>NOCALL:direct text");
  EXPECT_EQ(traffic.seen,
            std::vector<std::string>({"AB1CD    |KB2ABC   :hello{1", "AB1CD    direct text"}));
  EXPECT_EQ(s.Count("message").decoded, 1);
  EXPECT_EQ(s.Count("to own call").decoded, 1);
  // Messages must not count as positions. The same count goes to 1 after the position line below,
  // which shows that the kind name is spelled right and the 0 means something.
  EXPECT_EQ(s.Count("position").decoded, 0);
  s.Decode("AB1CD>KOVA:!4903.50N/07201.75W>");
  EXPECT_EQ(s.Count("position").decoded, 1);
  EXPECT_EQ(s.Count("message").not_decoded, 0);
}

// Only a destination that is the own call exactly (the record's nine columns without their
// blanks) reaches the incoming store.
TEST(StationDecoder, OnlyTheOwnCallIsStoredAsIncoming) {
  // Counts the calls to StoreIncoming and drops the text, since the rows ask just whether a line
  // gets there.
  struct Traffic final : IncomingTraffic {
    int stored = 0;
    std::string Message(std::string_view, std::string_view) override { return "Msg:"; }
    void StoreIncoming(std::string_view) override { ++stored; }
  };
  // The own record starts with the nine callsign columns. The rows vary one side at a time around
  // an exact match, including a call that uses all nine columns and one that is blank, where an
  // empty call must not match a destination.
  struct Row {
    const char* own_record;
    const char* line;
    bool stored;
  };
  const Row rows[] = {
      {"NOCALL    221530", "AB1CD>NOCALL:text", true},
      {"NOCALL    221530", "AB1CD>NOCAL:text", false},     // a part of the call
      {"NOCALL    221530", "AB1CD>NOCALLX:text", false},   // longer
      {"NOCALL    221530", "AB1CD>NOCALL :text", false},   // a blank the call has not got
      {"NOCALL    221530", "AB1CD>MOCALL:text", false},    // the first letter differs
      {"K1ABCDE-1 221530", "AB1CD>K1ABCDE-1:text", true},  // all nine columns
      {"K1ABCDE-1 221530", "AB1CD>K1ABCDE-:text", false},
      {"          221530", "AB1CD>NOCALL:text", false},  // no own call yet
  };
  for (const Row& row : rows) {
    Traffic traffic;
    Station s({.traffic = &traffic});
    // Replaces the NOCALL record set by the constructor, so it has to come before Decode.
    s.tables.plist[0].Assign(row.own_record);
    s.Decode(row.line);
    // Comparing with 1 instead of "not zero" also catches a line that is stored twice.
    EXPECT_EQ(traffic.stored, row.stored ? 1 : 0) << row.own_record << " / " << row.line;
  }
}

// The header is filled in by hand, so each recognition form is tried without the packet parser.
TEST(ReportTable, RecognitionForms) {
  PacketHeader h;
  h.line = "AB1CD>IDX:?kova? and more";
  // The position of the colon, counted from 1: AB1CD is 1 to 5, ">" is 6, IDX is 7 to 9.
  // InfoCharAt counts from the character behind it, so 1 is "?" and 2 is "k".
  h.header_end = 10;
  h.destination = "IDX";
  struct Row {
    Recognition recognition;
    bool matches;
  };
  const Row rows[] = {
      {Always(), true},
      {InfoStarts("?kova?"), true},
      {InfoStarts("?KOVA?"), false},
      {InfoStartsAnyCase("?KOVA?"), true},
      {InfoCharAt(1, "!?"), true},
      {InfoCharAt(2, "!?"), false},
      {InfoCharAt(99, "!?"), false},  // past the end
      {DestinationPrefix("ID"), true},
      {DestinationPrefix("IDX"), true},
      {DestinationPrefix("IDY"), false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.recognition.Matches(h), row.matches)
        << static_cast<int>(row.recognition.where) << " " << row.recognition.text;
  }
}

// The counts are kept by kind, so no two rows may share one.
TEST(ReportTable, EveryRowHasItsOwnKindAndAHandler) {
  std::vector<std::string_view> kinds;
  for (const ReportDecoder& row : ReportDecoders()) {
    EXPECT_FALSE(row.kind.empty());
    EXPECT_NE(row.handler, nullptr) << row.kind;
    // Compares with the rows before this one, since its own kind is added afterwards. Adding it
    // first would make the count 1 for a correct table.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), row.kind), 0) << row.kind;
    kinds.push_back(row.kind);
  }
}

}  // namespace
}  // namespace station
