/*
 * Runs the opening of the ports with different settings and checks which ports are asked for, at
 * what speed and buffer size, and what state is left behind. A fake source of ports notes each
 * request before it answers and refuses one chosen name, so that a failure can be followed to its
 * message. The order of the requests is part of the result: the TNC comes before the second port.
 * The link is built on the same state that OpenPorts fills, and is handed to it so that a TNC that
 * opened can be initialised.
 */
#include <gtest/gtest.h>

#include "station/ports/port_setup.h"
#include "station/ports/tests/fakes.h"

namespace station {
namespace {

using testing::FakePort;
using testing::LinkFixture;

class FakeSerialPorts : public platform::SerialPorts {
 public:
  std::unique_ptr<platform::SerialPort> Open(std::string_view com_name,
                                             const platform::SerialSettings& settings,
                                             std::string& error) override {
    // Noted before the refusal below, so a port that fails still appears, as in "COM4: 4800 2048":
    // name, speed, buffer size.
    opened.push_back(std::string(com_name) + " " + std::to_string(settings.baud) + " " +
                     std::to_string(settings.buffer_size));
    if (std::string(com_name) == failing) {
      error = "no such device";
      return nullptr;
    }
    auto port = std::make_unique<FakePort>();
    last = port.get();
    return port;
  }
  std::vector<std::string> opened;
  std::string failing;
  FakePort* last = nullptr;
};

// What `set` changes from the default settings, and what must follow. `opened` lists requests, not
// successes, so a refused port is in it while its open flag is false.
struct PortCase {
  std::function<void(Settings&)> set;
  std::vector<std::string> opened;
  bool tnc_open;
  bool device_open;
  bool initialised;
};

TEST(OpenPorts, WhichPortsOpenAndHow) {
  const std::vector<std::pair<const char*, PortCase>> cases = {
      {"TNC on COM1", {[](Settings&) {}, {"COM1: 4800 2048"}, true, false, true}},
      {"no TNC",
       {[](Settings& s) {
          s.tnc_port_name = "NONE";
          s.tnc_present = false;
        },
        {},
        false,
        false,
        false}},
      {"TNC on COM3, GPS on COM2",
       {[](Settings& s) {
          s.tnc_port_name = "COM3:";
          s.tnc_baud_text = "9600";
          s.gps_on_second_port = true;
          s.second_port_name = "COM2:";
        },
        {"COM3: 9600 2048", "COM2: 4800 1024"},
        true,
        true,
        true}},
      {"600-baud device whatever the baud text",
       {[](Settings& s) {
          // The 600-baud flag wins over the baud text, so the request is for 600 and not 2400.
          s.device_600_baud = true;
          s.second_port_name = "COM2:";
          s.second_port_baud_text = "2400";
        },
        {"COM1: 4800 2048", "COM2: 600 1024"},
        true,
        true,
        true}},
      {"device on the TNC's port",
       {[](Settings& s) {
          // The device is given the port the TNC already has, so there is no second request and
          // the device port stays null.
          s.weather_station_type = -1;
          s.second_port_name = "COM1:";
        },
        {"COM1: 4800 2048"},
        true,
        false,
        true}},
      {"second port named but no device",
       {[](Settings& s) { s.second_port_name = "COM2:"; }, {"COM1: 4800 2048"}, true, false, true}},
      {"TNC port fails, the device still opens",
       {[](Settings& s) {
          // COM4: is the name refused in this test. The failure must not stop the second port, but
          // the TNC is not initialised.
          s.tnc_port_name = "COM4:";
          s.other_device = true;
          s.second_port_name = "COM2:";
        },
        {"COM4: 4800 2048", "COM2: 4800 1024"},
        false,
        true,
        false}},
  };
  for (const auto& [name, c] : cases) {
    LinkFixture f;
    // The fixture comes with a TNC port in place. It is taken out first, so that a port found
    // afterwards can only have come from OpenPorts.
    f.state.ports.tnc_port.reset();
    c.set(f.state.settings);
    // A value to recognise: opening the ports must copy the current view into the home view.
    f.state.maps.view.centre_latitude = 39;
    FakeSerialPorts serial;
    serial.failing = "COM4:";
    TncLink link = f.MakeLink();
    OpenPorts({PortsEnvOf(f.state), f.screen, serial, f.clock, link});
    EXPECT_EQ(serial.opened, c.opened) << name;
    EXPECT_EQ(f.state.ports.tnc_port != nullptr, c.tnc_open) << name;
    EXPECT_EQ(f.state.ports.device_port != nullptr, c.device_open) << name;
    EXPECT_EQ(f.screen.Has("short: * Initializing TNC *"), c.initialised) << name;
    EXPECT_EQ(f.state.maps.home_view.latitude, 39) << name;
    EXPECT_NEAR(f.state.transmit.status_due_s, f.clock.now + 8, 1e-9) << name;
    EXPECT_NEAR(f.state.transmit.position_due_s, f.clock.now + 2, 1e-9) << name;
    // The last poll is set 25 s into the past, so with a 30 s period the first one falls due 5 s
    // from now.
    EXPECT_NEAR(f.state.loop.last_second_port_poll_s, f.clock.now - 30 + 5, 1e-9) << name;
  }
}

// Both devices name the same port and that port is refused. The two warnings are independent: the
// conflict is reported even though the TNC port did not open.
TEST(OpenPorts, FailureAndConflictAreShown) {
  LinkFixture f;
  f.state.settings.tnc_port_name = "COM2:";
  f.state.settings.df_unit = 98;
  f.state.settings.second_port_name = "COM2:";
  FakeSerialPorts serial;
  serial.failing = "COM2:";
  TncLink link = f.MakeLink();
  OpenPorts({PortsEnvOf(f.state), f.screen, serial, f.clock, link});
  EXPECT_TRUE(f.screen.Has("warn: COM2: could not be opened: no such device"));
  EXPECT_TRUE(f.screen.Has("warn:*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!"));
}

TEST(PortFacts, ModemControlAddressesAndLineSettings) {
  // The modem control register lies 4 above a UART's base address, so COM1 at 0x3F8 gives 0x3FC. A
  // name that is no port gives 0.
  EXPECT_EQ(ModemControlAddress("COM1:"), 0x3FC);
  EXPECT_EQ(ModemControlAddress("COM2:"), 0x2FC);
  EXPECT_EQ(ModemControlAddress("COM3:"), 0x3EC);
  EXPECT_EQ(ModemControlAddress("COM4:"), 0x2EC);
  EXPECT_EQ(ModemControlAddress("NONE"), 0);
  const auto line = LineSettings("1200", kTncBufferBytes);
  EXPECT_EQ(line.baud, 1200);
  EXPECT_EQ(line.data_bits, 8);
  EXPECT_EQ(line.parity, 'N');
  EXPECT_EQ(line.stop_bits, 1);
  EXPECT_EQ(line.buffer_size, 2048u);
  // Text that is not a number falls back to 4800 baud.
  EXPECT_EQ(LineSettings("fast", 1024).baud, 4800);
}

}  // namespace
}  // namespace station
