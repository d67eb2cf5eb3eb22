// The ports inside the program: a TNC that was not there at start-up is tried again.
#include "station/ports/station_ports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/headless_platform.h"
#include "station/state/station_views.h"

namespace station {
namespace {

class NoLocator : public OwnLocator {
 public:
  std::string OwnLocatorText() override { return ""; }
};

// The ports part on the headless platform (no station directory), built as the program builds
// it once the test has refused a port and set the port settings it needs.
struct PortsRig {
  PortsRig() {
    platform::HeadlessConfig config;
    config.real_fonts = false;
    config.dir = "/nonexistent-kova-station";
    p = platform::MakeHeadlessPlatform(config);
    state->settings.new_setup = false;
  }

  // Builds the screen and the ports and opens the ports, as the start-up does.
  StationPorts& Open() {
    screen = std::make_unique<Screen>(*p, ScreenEnvOf(*state));
    ports = std::make_unique<StationPorts>(*p, PortsEnvOf(*state), *screen, messages, locator);
    ports->OpenPortsAndInitTnc();
    return *ports;
  }

  std::unique_ptr<platform::HeadlessPlatform> p;
  std::unique_ptr<StationState> state = std::make_unique<StationState>();
  MessageState messages;
  NoLocator locator;
  std::unique_ptr<Screen> screen;
  std::unique_ptr<StationPorts> ports;
};

TEST(StationPorts, ATncThatFailedToOpenIsTriedAgainAndInitialisedWhenItComes) {
  PortsRig rig;
  auto& p = rig.p;
  auto& state = rig.state;
  p->FakePorts().Refuse("COM1", "COM1: cannot open /dev/ttyUSB0: No such file or directory");
  state->settings.tnc_present = true;
  state->settings.tnc_port_name = "COM1:";
  StationPorts& ports = rig.Open();
  Screen& screen = *rig.screen;
  EXPECT_EQ(ports.TncPort(), nullptr);
  EXPECT_NE(p->text->RowText(24).find("cannot open /dev/ttyUSB0"), std::string::npos);
  screen.DrawDeviceLine();  // as TAB or the schedule draws it: the failure stays in view
  EXPECT_NE(p->text->RowText(23).find("COM1: cannot open /dev/ttyUSB0"), std::string::npos)
      << p->text->RowText(23);

  // Still not there at the next try: it says so and keeps trying.
  p->Time().Wait(kTncRetrySeconds + 1);
  EXPECT_EQ(ports.TncPort(), nullptr);
  EXPECT_NE(p->text->RowText(1).find("COM1: not there"), std::string::npos) << p->text->RowText(1);

  p->FakePorts().Admit("COM1");
  EXPECT_EQ(ports.TncPort(), nullptr) << "not before the retry time";
  p->Time().Wait(kTncRetrySeconds + 1);
  ASSERT_NE(ports.TncPort(), nullptr);
  EXPECT_NE(p->text->RowText(1).find("COM1: is back"), std::string::npos) << p->text->RowText(1);
  EXPECT_EQ(p->text->RowText(23).find("cannot open"), std::string::npos) << "the devices again";
  const std::string& written = p->Line("COM1").written;
  EXPECT_NE(written.find("\x03\x03\x03"), std::string::npos) << "initialised";
  EXPECT_NE(written.find("conv\r"), std::string::npos);
}

TEST(StationPorts, ATncThatStaysAwayIsTriedAfterEverLongerWaitsUpToAMinute) {
  PortsRig rig;
  auto& p = rig.p;
  auto& state = rig.state;
  p->FakePorts().Refuse("COM1", "COM1: cannot connect to tcp:127.0.0.1:8001: Connection refused");
  state->settings.tnc_present = true;
  state->settings.tnc_port_name = "COM1:";
  StationPorts& ports = rig.Open();
  Screen& screen = *rig.screen;
  EXPECT_EQ(state->screen.tnc_port_failure,
            "COM1: cannot connect to tcp:127.0.0.1:8001: Connection refused, retry in 1 s");
  // One look a second, as the main loop gives: the tries come 1, 2, 4, ... 60, 60 s apart.
  std::vector<int> waits;
  double last_try = p->Time().SecondsSinceMidnight();
  std::string shown = state->screen.tnc_port_failure;
  for (int second = 0; second < 200; ++second) {
    p->Time().Wait(1);
    EXPECT_EQ(ports.TncPort(), nullptr);
    if (state->ports.tnc_retry_s != last_try) {
      waits.push_back(static_cast<int>(std::lround(state->ports.tnc_retry_s - last_try)));
      last_try = state->ports.tnc_retry_s;
    }
  }
  EXPECT_EQ(waits, (std::vector<int>{1, 2, 4, 8, 16, 32, 60, 60}));
  EXPECT_NE(state->screen.tnc_port_failure.find("Connection refused, retry in "),
            std::string::npos);
  screen.DrawDeviceLine();
  EXPECT_NE(p->text->RowText(23).find("COM1: cannot connect to tcp:127.0.0.1:8001"),
            std::string::npos)
      << p->text->RowText(23);
}

TEST(StationPorts, AGpsThatFailedToOpenIsTriedAgainAsTheTncIs) {
  PortsRig rig;
  auto& p = rig.p;
  auto& state = rig.state;
  p->FakePorts().Refuse("COM2", "COM2: cannot connect to gpsd:localhost:2947: no answer");
  state->settings.tnc_present = false;
  state->settings.tnc_port_name = "NONE";
  state->settings.second_port_name = "COM2:";
  state->settings.gps_on_second_port = true;
  StationPorts& ports = rig.Open();
  EXPECT_EQ(ports.SecondPort(), nullptr);
  p->Time().Wait(1.5);
  EXPECT_EQ(ports.SecondPort(), nullptr);
  EXPECT_NE(p->text->RowText(1).find("COM2: not there"), std::string::npos) << p->text->RowText(1);
  p->FakePorts().Admit("COM2");
  EXPECT_EQ(ports.SecondPort(), nullptr) << "the next try is 2 s after the last";
  p->Time().Wait(2.1);
  ASSERT_NE(ports.SecondPort(), nullptr);
  EXPECT_NE(p->text->RowText(1).find("COM2: is back"), std::string::npos) << p->text->RowText(1);
}

}  // namespace
}  // namespace station
