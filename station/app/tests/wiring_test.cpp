// The program's wiring of the periodic pass and the TNC link: the subsystems wired as kova
// wires them on a headless platform, the pass run as the main loop runs it.
#include "station/app/wiring.h"
#include "station/app/tests/wired_station.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/app/headless_platform.h"
#include "platform/serial/fake/fake_serial_port.h"
#include "station/core/state/errors.h"
#include "station/state/station_state.h"
#include "station/tables/station_tables.h"

namespace station::app {
namespace {

namespace fs = std::filesystem;

class Wired final : public WiredStation {
 public:
  explicit Wired(const platform::DateTime& start) : WiredStation(start, "kova_wiring_") {}

  void Pass(double after_s) {
    platform->Time().Advance(after_s);
    program->RunPeriodicSteps();
  }
};

std::string ReadAll(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(PeriodicWiring, PassAtTheTopOfAnHourShiftsTheHeardLogColumn) {
  Wired w(platform::DateTime{2026, 12, 22, 15, 59, 50});
  Tables& t = w.state->tables;
  t.latest_count = 1;

  w.Pass(0);  // the first pass after start-up labels column 1
  ASSERT_EQ(t.hour_column, 1);
  EXPECT_EQ(t.heard_log[1][0], 15);
  CountHeard(t, 1, 15);
  CountHeard(t, 1, 15);
  const int cursor = w.state->messages.traffic_cursor;

  w.Pass(5);  // still 15:59: nothing moves
  EXPECT_EQ(t.hour_column, 1);
  EXPECT_EQ(w.state->messages.traffic_cursor, cursor);

  w.Pass(10);  // 16:00:05
  ASSERT_EQ(t.hour_column, 2);
  EXPECT_EQ(t.heard_log[2][0], 16);
  EXPECT_EQ(t.heard_log[1][1], 2);  // the counts stay in the hour they were made
  EXPECT_EQ(t.heard_log[2][1], 0);
  // The traffic log got its time-tick line.
  const int now_cursor = w.state->messages.traffic_cursor;
  ASSERT_GE(now_cursor, 1);
  EXPECT_EQ(w.state->messages.traffic[static_cast<std::size_t>(now_cursor)].Trimmed(),
            "TIME * TICK:12-22-2026 16:00:05");
}

TEST(PeriodicWiring, AllListOverflowWritesTheLog) {
  Wired w(platform::DateTime{2026, 12, 22, 15, 30, 0});
  Tables& t = w.state->tables;
  int added = 0;
  while (!t.all_log_due && added < 500) {
    AddAllLine(t, common::Record80("AB1CD     221530 beacon " + std::to_string(++added) + "   "));
  }
  ASSERT_TRUE(t.all_log_due);
  w.Pass(0);
  EXPECT_FALSE(t.all_log_due);
  EXPECT_TRUE(AllLinesToLog(t).empty());
  const std::string log = ReadAll(w.Dir() / "LOGS" / "BL221530.LOG");
  EXPECT_EQ(log.rfind("AB1CD     221530 beacon 1\r\n", 0), 0u) << log;
  EXPECT_NE(log.find("AB1CD     221530 beacon " + std::to_string(added) + "\r\n"),
            std::string::npos);

  // The next pass has nothing to write; a new line alone does not ask for a save.
  AddAllLine(t, common::Record80("AB1CD     221530 one more"));
  w.Pass(5);
  EXPECT_EQ(ReadAll(w.Dir() / "LOGS" / "BL221530.LOG"), log);
}

TEST(PeriodicWiring, FailedLogWriteKeepsTheLinesAndIsReported) {
  Wired w(platform::DateTime{2026, 12, 22, 15, 30, 0});
  fs::remove_all(w.Dir() / "LOGS");
  std::ofstream(w.Dir() / "LOGS") << "not a folder";
  Tables& t = w.state->tables;
  while (!t.all_log_due) AddAllLine(t, common::Record80("AB1CD     221530 beacon"));
  try {
    w.Pass(0);
    ADD_FAILURE() << "a failed log write must be reported";
  } catch (const StationError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kPathNotFound);
    EXPECT_EQ(e.Detail(), "LOGS\\BL221530.LOG");
  }
  EXPECT_FALSE(AllLinesToLog(t).empty());  // kept for the next save
}

TEST(PortsWiring, MeteorScatterUnprotoTakesTheFirstQueuedMessage) {
  Wired w(platform::DateTime{2026, 12, 22, 15, 30, 0});
  StationState& s = *w.state;
  s.settings.meteor_scatter = true;
  s.messages.outgoing[1].text = "To W3ABC    :hello{1";
  s.messages.outgoing_count = 1;
  s.ports.tnc_port = std::make_shared<platform::FakeSerialPort>("COM1", platform::SerialSettings{});
  w.program->Ports().Link().InitialiseTnc();
  EXPECT_EQ(s.ports.unproto_command, "UN W3ABC ");  // the six columns from the addressee
}

// The own station at 38.9 N, 77.5 W (FM18gv), a TNC on a fake line the test reads.
std::shared_ptr<platform::FakeSerialLine> OwnStationWithTnc(StationState& s) {
  s.tables.plist[0].Assign("N0CALL    221000 @221000/3854.00N/07730.00W-000/000Home QTH");
  s.tables.latest[0].Assign("N0CALL    221000 @221000/Meteor test");
  auto line = std::make_shared<platform::FakeSerialLine>();
  s.ports.tnc_port =
      std::make_shared<platform::FakeSerialPort>("COM1", platform::SerialSettings{}, line);
  return line;
}

TEST(PortsWiring, SpaceAndMeteorScatterUnprotoIsTheOwnLocator) {
  for (bool meteor : {false, true}) {
    Wired w(platform::DateTime{2026, 12, 22, 15, 30, 0});
    StationState& s = *w.state;
    OwnStationWithTnc(s);
    s.settings.space_format = !meteor;
    s.settings.meteor_scatter = meteor;
    w.program->Ports().Link().InitialiseTnc();
    EXPECT_EQ(s.ports.unproto_command, "UN FM18gv") << meteor;
    // The grid was plotted with the cursor on the own station.
    EXPECT_EQ(w.platform->text->RowText(4).substr(0, 15), " Grid-SQ FM18gv");
  }
  // The normal format neither needs the locator nor plots the grid.
  Wired w(platform::DateTime{2026, 12, 22, 15, 30, 0});
  OwnStationWithTnc(*w.state);
  w.program->Ports().Link().InitialiseTnc();
  EXPECT_EQ(w.state->ports.unproto_command, "UN KOVA");
  EXPECT_EQ(w.platform->text->RowText(4).find("Grid-SQ"), std::string::npos);
}

// Passes every 4.5 s through a minute: a burst goes out at each pass in the sector's slot.
TEST(PeriodicWiring, MeteorScatterSlotsOnTheVirtualClock) {
  const struct {
    double sector;
    std::vector<double> burst_seconds;
  } cases[] = {{1, {0, 4.5, 9, 13.5}}, {2, {18, 22.5, 27}}, {4, {45, 49.5, 54, 58.5}}};
  for (const auto& c : cases) {
    Wired w(platform::DateTime{2026, 12, 22, 15, 29, 55.5});
    StationState& s = *w.state;
    auto line = OwnStationWithTnc(s);
    s.settings.meteor_scatter = true;
    s.transmit.mscatter_sector = c.sector;
    s.transmit.mscatter_duty_percent = 100;  // every pass of the slot, 20 lines
    s.settings.lan_mode = -1;                // a Slave: no own reports to take time
    std::vector<double> bursts;
    for (int pass = 0; pass < 14; ++pass) {
      const double pass_at = w.platform->clock->SecondsSinceMidnight() + 4.5;
      w.Pass(4.5);
      const std::string written = line->TakeWritten();
      int lines = 0;
      for (std::size_t at = written.find("]-[Meteor test\r"); at != std::string::npos;
           at = written.find("]-[Meteor test\r", at + 1))
        ++lines;
      if (lines == 0) continue;
      EXPECT_EQ(lines, 20);
      bursts.push_back(std::fmod(pass_at, 60));
    }
    ASSERT_EQ(bursts.size(), c.burst_seconds.size()) << c.sector;
    for (std::size_t i = 0; i < bursts.size(); ++i)
      EXPECT_NEAR(bursts[i], c.burst_seconds[i], 0.5) << c.sector;  // each pass takes a little
  }
}

// The steps of one pass as the main loop runs them: the next-periodic mark first, then every
// step of the pass once, in this order.
TEST(PeriodicOrder, ThePassRunsEveryStepOnceInItsOrder) {
  Wired w(platform::DateTime{2026, 12, 22, 15, 30, 0});
  StationState& s = *w.state;
  const double now = w.platform->clock->SecondsSinceMidnight();
  s.loop.next_periodic_s = -100;
  std::vector<std::string> ran;
  double mark_at_first_step = -100;
  for (PeriodicEntry& step : w.program->Tables().periodic) {
    step.run = [&, name = step.name, run = step.run] {
      if (ran.empty()) mark_at_first_step = s.loop.next_periodic_s;
      ran.push_back(name);
      run();
    };
  }
  w.program->Loop().RunPeriodicTasks();
  EXPECT_GE(mark_at_first_step, now);
  EXPECT_LT(mark_at_first_step, now + 1) << "the mark: now plus a fraction of a second";
  EXPECT_EQ(ran,
            (std::vector<std::string>{
                "clock stamps and reseed", "net minimize", "quiet channel and DX sort",
                "network file", "NETCON", "hour tick", "station alarm", "weather alarm",
                "screen saver", "TransmitCheck", "timed redraw", "top-row status", "band factor",
                "ALL-list log", "channel load", "fading", "Autospace", "Meteor-scatter slots"}));
}

// What the order means on the screen and the air, pass by pass on the virtual clock.
TEST(PeriodicOrder, StepsSeeWhatTheEarlierStepsOfThePassLeft) {
  {
    // The screen saver clears the screen before the top row is painted again.
    Wired w(platform::DateTime{2026, 12, 22, 15, 30, 0});
    StationState& s = *w.state;
    OwnStationWithTnc(s);
    s.settings.pc_clock_utc = true;
    s.settings.screen_saver = true;
    s.loop.last_key_s = w.platform->clock->SecondsSinceMidnight() - 400;
    w.Pass(0);
    const std::string top = w.platform->text->RowText(1);
    EXPECT_EQ(top.substr(0, 12), "ScrnSaved...");
    EXPECT_EQ(top.substr(51, 14), "At 1530z ToGo:") << top;
  }
  {
    // Net minimize lets go before TransmitCheck: the due status goes out in the same pass.
    Wired w(platform::DateTime{2026, 12, 22, 15, 30, 0});
    StationState& s = *w.state;
    auto line = OwnStationWithTnc(s);
    const double now = w.platform->clock->SecondsSinceMidnight();
    s.settings.transmit_enabled = false;
    s.decode.silence_s = now - 401;
    s.transmit.status_due_s = now;
    w.Pass(0);
    EXPECT_TRUE(s.settings.transmit_enabled);
    EXPECT_NE(line->TakeWritten().find("Meteor test"), std::string::npos) << "the status report";
  }
  {
    // The Meteor-scatter burst is the last step: its notice stands where the mode text was.
    Wired w(platform::DateTime{2026, 12, 22, 15, 30, 1});
    StationState& s = *w.state;
    OwnStationWithTnc(s);
    s.settings.meteor_scatter = true;
    s.settings.lan_mode = -1;  // a Slave: no own reports
    s.transmit.mscatter_sector = 1;
    s.transmit.mscatter_duty_percent = 100;
    w.Pass(0);
    EXPECT_EQ(w.platform->text->RowText(2).substr(53, 22), " TRANSMITTING MSCATTER");
    // Out of its slot the mode text shows the sector, the duty cycle and the seconds.
    w.Pass(20);
    EXPECT_EQ(w.platform->text->RowText(2).substr(53, 26), "MScat Sectr 1 100% Secs 21");
  }
}

// In text mode the top row is left alone: no countdown, clock or mode text, no queued query
// sent, no digipeat watch; with the screen back they all run.
TEST(PeriodicOrder, TextModeSkipsTheTopRowStatus) {
  for (bool text_mode : {true, false}) {
    Wired w(platform::DateTime{2026, 12, 22, 15, 30, 0});
    StationState& s = *w.state;
    auto line = OwnStationWithTnc(s);
    const double now = w.platform->clock->SecondsSinceMidnight();
    s.settings.dx_mode = true;
    s.settings.general_queries_queued = 2;
    s.transmit.status_due_s = now + 1000;  // no own report in these passes
    s.transmit.position_due_s = now + 1000;
    s.screen.text_mode = text_mode;
    w.Pass(0);
    EXPECT_EQ(s.settings.general_queries_queued, text_mode ? 2 : 1) << text_mode;
    EXPECT_EQ(line->TakeWritten().find("?KOVA?") != std::string::npos, !text_mode) << text_mode;

    // The digipeat watch, 20 s after an own report that was not heard digipeated.
    s.settings.general_queries_queued = 0;
    const double later = w.platform->clock->SecondsSinceMidnight();
    s.transmit.last_own_report_s = later - 20;
    w.Pass(0);
    EXPECT_EQ(s.transmit.last_own_report_s, text_mode ? later - 20 : later + 900) << text_mode;
    const std::string top = w.platform->text->RowText(1);
    const std::string row2 = w.platform->text->RowText(2);
    if (text_mode) {
      EXPECT_EQ(top.find("At "), std::string::npos) << top;
      EXPECT_EQ(top.find("ToGo"), std::string::npos) << top;
      EXPECT_EQ(row2.find("Mode is set to"), std::string::npos) << row2;
    } else {
      EXPECT_EQ(top.substr(51, 14), "At 1530  ToGo:") << top;
      EXPECT_EQ(row2.substr(53, 25), " Mode is set to  DXclustr");
    }
  }
}

}  // namespace
}  // namespace station::app
