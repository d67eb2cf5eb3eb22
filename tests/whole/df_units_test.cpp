// The DF part wired as kova wires it, on the headless platform and its virtual clock: the
// stand-in DF units of each kind on the device port, read by the main loop's passes, turn
// their bearings into the own DF report that goes out on the TNC; the vehicle heading is the
// one INPUTS "MY Heading" sets.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/app/headless_platform.h"
#include "platform/serial/fake/fake_serial_port.h"
#include "station/app/wiring.h"
#include "station/ports/devices/sim_df_unit.h"
#include "station/state/station_state.h"

namespace station::app {
namespace {

namespace fs = std::filesystem;

class WiredDf {
 public:
  WiredDf(double unit, const std::string& device, const std::string& readings) {
    dir_ =
        fs::temp_directory_path() /
        ("kova_df_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir_ / "LOGS");
    platform::HeadlessConfig config;
    config.start = platform::DateTime{2026, 12, 22, 15, 30, 0};
    config.dir = dir_;
    config.end_when_keys_done = false;
    config.real_fonts = false;
    platform = platform::MakeHeadlessPlatform(config);
    state = std::make_unique<StationState>();
    StationState& s = *state;
    s.tables.plist[0].Assign("N0CALL    221000 @221000/3854.00N/07730.00W>090/030Mobile DF");
    s.tables.latest[0].Assign("N0CALL    221000 @221000/DF test");
    line = std::make_shared<platform::FakeSerialLine>();
    s.ports.tnc_port =
        std::make_shared<platform::FakeSerialPort>("COM1", platform::SerialSettings{}, line);
    std::string error;
    s.ports.device_port = tncsim::MakeSimDfPort(
        "COM2:", device, *platform->clock,
        [readings](const std::string&) { return std::optional<std::string>(readings); }, error);
    s.settings.second_port_name = "COM2:";
    s.settings.df_unit = unit;
    s.settings.poll_period_s = 10;
    s.df.vehicle_heading_deg = 10;  // INPUTS MY Heading
    program = std::make_unique<StationProgram>(*platform, s);
  }
  ~WiredDf() {
    program.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  WiredDf(const WiredDf&) = delete;
  WiredDf& operator=(const WiredDf&) = delete;

  // Main-loop passes for `seconds` of the virtual clock; what the TNC was sent.
  std::string Run(double seconds) {
    std::string sent;
    const double end = platform->clock->SecondsSinceMidnight() + seconds;
    while (platform->clock->SecondsSinceMidnight() < end) {
      program->Loop().RunPass();
      platform->Time().Advance(0.25);
      sent += line->TakeWritten();
    }
    return sent;
  }

  std::unique_ptr<platform::HeadlessPlatform> platform;
  std::unique_ptr<StationState> state;
  std::unique_ptr<StationProgram> program;
  std::shared_ptr<platform::FakeSerialLine> line;

 private:
  fs::path dir_;
};

TEST(DfUnitsWhole, EachUnitsBearingsGoOutAsTheOwnDfReport) {
  struct Case {
    const char* name;
    double unit;
    std::string device;
    std::string readings;
    std::string report;
  };
  const Case cases[] = {
      // One reading a second: ten readings of 90 degrees a poll, turned by the heading.
      // Ten lines a poll of 10 s: f = 40, four hits.
      {"Doppler Systems", df_unit::kDopplerSystems, "DF.TXT", "90\n",
       "W\\090/030/100/408/DSInc DF"},
      {"DFjr on the device port", df_unit::kDfjr, "DF.TXT,dfjr", "90\n",
       "W\\090/030/100/408/DSInc DF"},
      // One character a reading: f = n, one hit; readings 40 and 51 are two steps apart.
      {"Q9DFX", df_unit::kQ9dfx, "DF.TXT,q9dfx", "90\n", "W\\090/030/100/108/Q9DFX DF"},
  };
  for (const Case& c : cases) {
    WiredDf w(c.unit, c.device, c.readings);
    // The first poll finds one reading; the next report, a transmit period later, the
    // poll's ten.
    const std::string sent = w.Run(600);
    const common::Record80& own = w.state->tables.plist[0];
    EXPECT_EQ(own.At(44), '\\') << c.name;
    EXPECT_EQ(own.From(52).substr(0, 5), "/100/") << c.name;
    // The fix's notice is written over by the own station's updated line on the status row.
    EXPECT_NE(w.platform->text->RowText(w.state->screen.rows - 1)
                  .find(" Pos:" + std::string(own.View().substr(0, 9))),
              std::string::npos)
        << c.name;
    EXPECT_NE(sent.find(c.report), std::string::npos) << c.name << ":\n" << sent;
  }
}

TEST(DfUnitsWhole, NoHeadingNoFix) {
  WiredDf w(df_unit::kDopplerSystems, "DF.TXT", "90\n");
  w.state->df.vehicle_heading_deg = 0;
  const std::string sent = w.Run(40);
  EXPECT_EQ(w.state->tables.plist[0].At(44), '>');
  EXPECT_EQ(sent.find("DSInc DF"), std::string::npos) << sent;
}

// A DFjr sharing the TNC port in single-port mode: its bearing line arrives among the TNC's
// lines and becomes the own DF report (no vehicle heading needed: the bearing is true).
TEST(DfUnitsWhole, DfjrLineAmongTheTncLines) {
  WiredDf w(df_unit::kNone, "DF.TXT", "");
  StationState& s = *w.state;
  s.ports.device_port.reset();
  s.settings.single_port_mode = true;
  s.settings.df_setup_unit = df_unit::kSetupDfjr;
  s.df.vehicle_heading_deg = 0;
  w.Run(5);
  w.line->Queue("%123 5\r");
  const std::string sent = w.Run(600);
  EXPECT_EQ(s.tables.plist[0].From(44).substr(0, 24), "\\090/030/123/105/DFjr   ");
  EXPECT_NE(sent.find("W\\090/030/123/105/DFjr"), std::string::npos) << sent;
}

}  // namespace
}  // namespace station::app
