/*
 * Drives StationDf through fakes and checks what it leaves in the records and the state. A test
 * queues bytes on a fake port or types the answers ahead, calls an entry point and reads the
 * result back by record column, counted from 1. Polls end up in loop.work_record, while the
 * operator's entries go into the own record, plist[0], so the two groups look in different places.
 * Bearing, hits, range digit and quality fill columns 52 to 60, as in "/055/007/".
 */
#include "station/df/reader/station_df.h"

#include <gtest/gtest.h>

#include <string>

#include "station/core/screen/testing/fake_platform.h"
#include "station/state/station_state.h"
#include "station/state/station_views.h"

namespace station {
namespace {

// A port holding what a test queued.
class QueuedPort : public platform::SerialPort {
 public:
  std::string incoming;
  std::size_t reads = 0;
  std::string Name() const override { return "COM2:"; }
  bool IsOpen() const override { return true; }
  std::size_t Waiting() override { return incoming.size(); }
  // Hands over at most n characters and removes them, so Waiting() falls with what was read and a
  // drained port stays silent until the test fills incoming again.
  std::string Read(std::size_t n) override {
    ++reads;
    std::string out = incoming.substr(0, n);
    incoming.erase(0, out.size());
    return out;
  }
  void Write(std::string_view) override {}
  void SetDtr(bool) override {}
  void SetRts(bool) override {}
  bool Dsr() override { return false; }
  platform::SerialFault TakeFault() override { return platform::SerialFault::kNone; }
  std::string TakeNotice() override { return {}; }
};

// Both pointers start null and are not owned, so a port hooked up here has to live as long as the
// rig uses it.
class Ports : public PortLink {
 public:
  platform::SerialPort* second = nullptr;
  platform::SerialPort* tnc = nullptr;
  platform::SerialPort* TncPort() override { return tnc; }
  platform::SerialPort* SecondPort() override { return second; }
  void OpenPortsAndInitTnc() override {}
  bool RestoreTnc() override { return true; }
  void HspChecks() override {}
};

class OwnSymbol : public TransmitServices {
 public:
  int redraws = 0;
  void RedrawOwnSymbol() override { ++redraws; }
  void RedrawObject(int) override {}
  void RefreshOwnBeaconLine() override {}
  void ShowHelpFile(std::string_view) override {}
  void ListCursorPrompt() override {}
};

// Members are built in this order. df comes last because it keeps references to the screen, ports,
// clock and own symbol above it.
struct DfRig {
  testing::FakePlatform platform;
  StationState state;
  Screen screen{platform, ScreenEnvOf(state)};
  QueuedPort port;
  Ports ports;
  OwnSymbol own_symbol;
  StationDf df{DfEnvOf(state), screen, ports, *platform.clock, own_symbol};

  DfRig() {
    ports.second = &port;
    state.settings.df_unit = df_unit::kDopplerSystems;
    state.settings.poll_period_s = 10;
    state.settings.gps_transmit_period_s = 20;
    // The columns matter here: the position ends in column 43, the symbol "-" is column 44,
    // course/speed "090/030" is 45 to 51 and the comment starts at 52, where a DF report will
    // overwrite it.
    state.tables.plist[0].Assign("N0CALL   >010000 @010000z3855.12N/07702.34W-090/030Home station");
    state.loop.work_record = state.tables.plist[0];
    // Zero counts as no heading and makes a poll drop its fix, so the rig needs another value.
    state.df.vehicle_heading_deg = 10;
    state.screen.display_name = "MAP";
  }
  std::string StatusRow() { return platform.text->RowText(screen.Rows() - 1); }
  common::Record80& Own() { return state.tables.plist[0]; }
  void Type(const std::string& keys) { platform.keys->Type(keys); }
};

// 40 and 51 average 45.5, and the heading of 10 makes 55.5, written 055. Two readings are too few
// for a hit in a 10 s period, hence 0, and their 11 degree spread costs one step of quality, hence
// 7.
TEST(StationDfTest, DopplerPollWritesTheFixAndBringsTheReportForward) {
  DfRig rig;
  rig.port.incoming = "%040\r\n%051\r\n";
  // Ten minutes ahead, so the last check can tell that the poll pulled the report forward to now.
  rig.state.transmit.position_due_s = rig.platform.clock->SecondsSinceMidnight() + 600;
  rig.df.ReadDf();
  const common::Record80& work = rig.state.loop.work_record;
  EXPECT_EQ(work.At(44), '\\');
  EXPECT_EQ(work.Mid(45, 7), "090/030");  // the course and speed stay
  EXPECT_EQ(work.From(52).substr(0, 17), "/055/007/DSInc DF");
  EXPECT_NE(rig.StatusRow().find("DF Bearing/Hits-Quality = 055/007"), std::string::npos);
  EXPECT_EQ(rig.state.transmit.position_due_s, rig.platform.clock->SecondsSinceMidnight());
}

// The second poll comes 10 s after the first, inside the 20 s rate, and must leave the due time
// alone. The third comes 40 s after the first and 30 s after the second, beyond the rate by either
// measure.
TEST(StationDfTest, APollSoonAfterTheLastLeavesTheReportWhereItWas) {
  DfRig rig;
  rig.port.incoming = "%040\r\n%051\r\n";
  rig.df.ReadDf();
  rig.platform.fake_clock->now_s += 10;  // within the position rate of 20 s
  const double due = rig.platform.clock->SecondsSinceMidnight() + 300;
  rig.state.transmit.position_due_s = due;
  rig.port.incoming = "%040\r\n%051\r\n";
  rig.df.ReadDf();
  EXPECT_EQ(rig.state.transmit.position_due_s, due);
  rig.platform.fake_clock->now_s += 30;
  rig.port.incoming = "%040\r\n%051\r\n";
  rig.df.ReadDf();
  EXPECT_EQ(rig.state.transmit.position_due_s, rig.platform.clock->SecondsSinceMidnight());
}

// Eight readings of 90 plus heading 10 give 100, and "308" is 3 hits, range digit 0, quality 8.
// Had the 400 been counted, it would have pulled the mean away from 90 and lowered the quality.
TEST(StationDfTest, DopplerSkipsBearingsBeyondATurnAndCountsHits) {
  DfRig rig;
  std::string lines;
  for (int i = 0; i < 8; ++i) lines += "%090\r";
  rig.port.incoming = lines + "%400\r";
  rig.df.ReadDf();
  EXPECT_EQ(rig.state.loop.work_record.From(52).substr(0, 8), "/100/308");
}

TEST(StationDfTest, Q9dfxCharactersAndNothingWithoutAHeading) {
  DfRig rig;
  rig.state.settings.df_unit = df_unit::kQ9dfx;
  rig.port.incoming = "DlDl\r\n";  // east, both ways of writing it
  rig.df.ReadDf();
  EXPECT_EQ(rig.state.loop.work_record.From(52).substr(0, 17), "/100/008/Q9DFX DF");

  // The same good readings without a heading: the relative bearing cannot be turned into a true
  // one, so the record must stay as it was.
  DfRig none;
  none.state.df.vehicle_heading_deg = 0;
  none.port.incoming = "%040\r\n%051\r\n";
  const common::Record80 before = none.state.loop.work_record;
  none.df.ReadDf();
  EXPECT_EQ(none.state.loop.work_record, before);
  EXPECT_NE(none.StatusRow().find("No Vehicle Heading. DF fix IGNORED."), std::string::npos);
}

// The first rig queues 2005 characters and checks just that the backlog is cut below 254. Its
// untouched record then serves as the reference for the second rig, which is set up identically
// but has nothing to read.
TEST(StationDfTest, AFloodedPortIsEmptiedAndASilentUnitGivesNothing) {
  DfRig rig;
  rig.port.incoming = std::string(2000, 'x') + "%040\r";
  const common::Record80 before = rig.state.loop.work_record;
  rig.df.ReadDf();
  EXPECT_LT(rig.port.incoming.size(), 254u);
  DfRig silent;
  silent.df.ReadDf();
  EXPECT_EQ(silent.state.loop.work_record, before);
}

// The second port stays connected but empty, so a bearing of 90 + 10 = 100 can have come from the
// TNC port alone.
TEST(StationDfTest, DsrSharedPortReadsTheTncPort) {
  DfRig rig;
  QueuedPort tnc;
  tnc.incoming = "%090\r\n%090\r\n";
  rig.ports.tnc = &tnc;
  rig.df.DfBearingFromDsr();
  EXPECT_EQ(rig.state.loop.work_record.From(52).substr(0, 4), "/100");
}

// Keys are typed ahead as bearing, ENTER, quality, ENTER. "270M" with variation -10 gives 260;
// "90R" with heading 300 gives 390, less a turn 30. In "938" the 9 marks an operator's entry, 3 is
// the range digit of 8 miles (two to the third) and 8 is the quality that a bare ENTER stands for.
TEST(StationDfTest, TypedBearings) {
  struct Case {
    const char* name;
    std::string keys;
    double variation;
    double heading;
    const char* from52;
  };
  const Case cases[] = {
      {"magnetic", "270M\r\r", -10, 10, "/260/938/DFreport"},
      {"relative", "90R\r5\r", 0, 300, "/030/935/DFreport"},
      {"a quality out of range", "45\r12\r", 0, 10, "/045/93?/DFreport"},
      {"a negative quality", "45\r-1\r", 0, 10, "/045/93?/DFreport"},
  };
  for (const Case& c : cases) {
    DfRig rig;
    rig.state.maps.view.range = 8;
    rig.state.settings.magnetic_variation_deg = c.variation;
    rig.state.df.vehicle_heading_deg = c.heading;
    rig.Type(c.keys);
    rig.df.EnterDfBearing();
    EXPECT_EQ(rig.Own().At(44), '\\') << c.name;
    EXPECT_EQ(rig.Own().From(52).substr(0, 17), c.from52) << c.name;
    EXPECT_EQ(rig.state.transmit.position_due_s, rig.platform.clock->SecondsSinceMidnight())
        << c.name;
    EXPECT_EQ(rig.state.settings.position_interval_s, 5) << c.name;
    EXPECT_EQ(rig.own_symbol.redraws, 1) << c.name;
  }
}

// Unlike a poll, a typed relative bearing is still taken without a heading: 90 + 0 = 090. Range 1
// gives digit 0, hence "908".
TEST(StationDfTest, RelativeBearingWithoutAHeadingWarnsAndUsesZero) {
  DfRig rig;
  rig.state.df.vehicle_heading_deg = 0;
  rig.state.maps.view.range = 1;
  rig.Type("90R\r\r");
  rig.df.EnterDfBearing();
  EXPECT_EQ(rig.Own().From(52).substr(0, 9), "/090/908/");
}

// "0R" with no heading sums to 0 and must count as no entry. It differs from a plain "0", which
// opens the omni questions.
TEST(StationDfTest, EmptyOrZeroSumEntryChangesNothing) {
  DfRig rig;
  const common::Record80 before = rig.Own();
  rig.Type("\r");
  rig.df.EnterDfBearing();
  rig.state.df.vehicle_heading_deg = 0;
  rig.Type("0R\r");
  rig.df.EnterDfBearing();
  EXPECT_EQ(rig.Own(), before);
}

// AskDfBearing fills in the record it is given and reports the kind of entry. The due time and the
// three hour mark belong to the own station, so an object's bearing must not touch them.
TEST(StationDfTest, AnObjectsBearingLeavesTheOwnReportAlone) {
  DfRig rig;
  rig.state.maps.view.range = 8;
  common::Record80 object("FOX");
  const double due = rig.state.transmit.position_due_s;
  rig.Type("120\r7\r");
  EXPECT_EQ(rig.df.AskDfBearing(object), StationDf::DfEntry::kBearing);
  EXPECT_EQ(object.From(52).substr(0, 17), "/120/937/DFreport");
  EXPECT_EQ(rig.state.transmit.position_due_s, due);
  EXPECT_EQ(rig.state.df.beam_heading_mark_s, 0);
}

// Answers in order: 0 for omni, strength 5, height 40 (digit 2), then ENTER for gain 3 and
// direction 0, giving "DFS5230". The slash in column 52 closes that text and also opens the
// report, whose bearing and digits stay blank.
TEST(StationDfTest, OmniEntryWritesTheSignalStrength) {
  DfRig rig;
  rig.Type("0\r5\r40\r\r\r");
  rig.df.EnterDfBearing();
  EXPECT_EQ(rig.Own().At(44), '\\');
  EXPECT_EQ(rig.Own().Mid(45, 8), "DFS5230/");
  EXPECT_EQ(rig.Own().Mid(52, 9), "/       /");
}

// The second case works out as the root of 50 W, cut to 7, then 40 ft as 10 doubled twice, 6 dB,
// and 90 / 45 = 2. The third shows that negative answers still give one digit each, so the text
// keeps its seven columns.
TEST(StationDfTest, PowerHeightGain) {
  struct Case {
    const char* keys;
    const char* from45;
  };
  const Case cases[] = {
      {"\r\r\r\r", "PHG3130/Home station"},
      {"50\r40\r6\r90\r", "PHG7262/Home station"},
      {"-5\r5\r-2\r-90\r", "PHG1100/Home station"},
  };
  for (const Case& c : cases) {
    DfRig rig;
    rig.Own().Put(45, "Home station");
    rig.Type(c.keys);
    rig.df.EnterPowerHeightGain();
    EXPECT_EQ(rig.Own().From(45).substr(0, 20), c.from45) << c.keys;
  }
}

// 5 magnetic with variation -10 is -5, brought into the turn as 355 and written over the course in
// columns 45 to 47. A bare ENTER keeps the heading.
TEST(StationDfTest, OwnHeading) {
  DfRig rig;
  rig.state.settings.magnetic_variation_deg = -10;
  rig.Type("5M\r");
  rig.df.EnterOwnHeading();
  EXPECT_EQ(rig.state.df.vehicle_heading_deg, 355);
  EXPECT_EQ(rig.Own().Mid(45, 3), "355");
  rig.Type("\r");
  rig.df.EnterOwnHeading();
  EXPECT_EQ(rig.state.df.vehicle_heading_deg, 355);
}

// The letters act without ENTER. J replaces DFSP directly, and a second J switches the DFjr off.
// The variation loses its fraction toward zero, so -12.7 becomes -12 and not -13.
TEST(StationDfTest, DfSetupMenu) {
  DfRig rig;
  rig.Type("D");
  rig.df.ShowDfSetupMenu();
  EXPECT_EQ(rig.state.settings.df_setup_unit, df_unit::kSetupDfsp);
  rig.Type("J");
  rig.df.ShowDfSetupMenu();
  EXPECT_EQ(rig.state.settings.df_setup_unit, df_unit::kSetupDfjr);
  rig.Type("J");
  rig.df.ShowDfSetupMenu();
  EXPECT_EQ(rig.state.settings.df_setup_unit, df_unit::kNone);
  rig.Type("M-12.7\r");
  rig.df.ShowDfSetupMenu();
  EXPECT_EQ(rig.state.settings.magnetic_variation_deg, -12);  // whole degrees
  rig.Type("M\r");
  rig.df.ShowDfSetupMenu();
  EXPECT_EQ(rig.state.settings.magnetic_variation_deg, -12);  // ENTER keeps it
}

// Three hours are 10800 s, so the clock moves one second past the limit. The mark returns to 0,
// which means that no typed bearing is waiting to expire.
TEST(StationDfTest, BeamHeadingGoesAfterThreeHours) {
  DfRig rig;
  rig.Type("45\r\r");
  rig.df.EnterDfBearing();
  rig.df.BeamHeadingStep();
  EXPECT_EQ(rig.Own().At(44), '\\');
  rig.platform.fake_clock->now_s += 10801;
  rig.df.BeamHeadingStep();
  EXPECT_EQ(rig.Own().From(45).substr(0, 35), "Beam heading canceled after 3 hours");
  EXPECT_EQ(rig.state.df.beam_heading_mark_s, 0);
}

}  // namespace
}  // namespace station
