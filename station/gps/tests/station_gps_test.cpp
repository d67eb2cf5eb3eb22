// The GPS part as the program wires it: the chosen station to the other device, the GPS error
// check on the screen.
#include "station/gps/station_gps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "station/core/screen/testing/fake_platform.h"
#include "station/core/spine/not_built.h"
#include "station/ports/port_screen.h"
#include "station/state/station_state.h"
#include "station/state/station_views.h"

namespace station {
namespace {

struct GpsRig {
  testing::FakePlatform platform;
  StationState state;
  Screen screen{platform, ScreenEnvOf(state)};
  ScreenForPorts port_screen{screen, platform};
  TncLink link{TncLinkDeps{PortsEnvOf(state), port_screen, *platform.clock, *platform.keyboard,
                           nullptr, nullptr, nullptr, nullptr, nullptr}};
  NotBuiltNotice not_built{screen};
  NotBuiltGps unbuilt{not_built};
  StationGps gps{GpsEnvOf(state), *platform.clock, screen, link, nullptr, unbuilt};
  std::shared_ptr<testing::FakeSerialPort> device = std::make_shared<testing::FakeSerialPort>();

  GpsRig() {
    state.tables.plist[0].Assign("N0CALL    211000 @211000/3854.00N/07730.00W>000/000");
    state.tables.plist[1].Assign("W3ABC-9   211000 @211000z3853.71N/07702.18W>090/025/A=000420");
    state.tables.p_count = 1;
    state.ports.device_port = device;
    state.settings.other_device = true;
    state.settings.time_zone_h = -5;
    platform.fake_clock->now_s = 3 * 3600 + 15 * 60 + 42;  // 03:15:42
  }
};

TEST(StationGpsTest, TheChosenStationGoesToTheOtherDeviceOnlyWhenThereIsOne) {
  GpsRig rig;
  rig.gps.SendSelectedStationNmea(1);
  EXPECT_EQ(rig.device->written,
            "$GPGGA,221542,3853.71,N,07702.18,W,1,,,000420,F,,,,\r\n"
            "$GPVTG,090,T,,M,025,N,,K\r\n");
  EXPECT_GT(rig.platform.fake_clock->now_s, 3 * 3600 + 15 * 60 + 42.1) << "paced before VTG";

  rig.device->written.clear();
  rig.gps.SendSelectedStationNmea(-1);  // no station chosen
  EXPECT_EQ(rig.device->written, "");
  rig.gps.SendSelectedStationNmea(100000);
  EXPECT_EQ(rig.device->written, "");
  rig.state.settings.other_device = false;
  rig.gps.SendSelectedStationNmea(1);
  EXPECT_EQ(rig.device->written, "");
}

TEST(StationGpsTest, TheGpsErrorCheckWarnsAndShowsTheErrorOnTheMap) {
  GpsRig rig;
  rig.state.settings.gps_error_check = true;
  rig.state.settings.reference_lat_deg = 38.9;  // 3854.00N
  rig.state.settings.reference_lon_deg = 77.5;  // 07730.00W
  rig.state.screen.display_name = "MAP";
  rig.state.maps.view.cos_latitude = 0.78;
  // 0.002 degrees south of the reference: the error, north, is past 100 yards.
  rig.gps.ParseNmea("$GPGGA,031542,3853.88,N,07730.00,W,1,08,0.9,0,M,,,,", "N0CALL");
  EXPECT_NE(rig.platform.text->RowText(1).find("WARNING!  GPS err > 100 YDS"), std::string::npos)
      << rig.platform.text->RowText(1);
  EXPECT_NE(rig.platform.text->RowText(1).find("PDC"), std::string::npos);
  EXPECT_EQ(rig.platform.graphics->Point(139, 28), colour::kGreen) << "a small error: the dot";
  ASSERT_FALSE(rig.platform.fake_sound->tones.empty());

  // Another start, 0.0035 degrees north: beyond 10 units, shown as the correction to make.
  rig.state.gps.gps_error = {};
  rig.state.loop.nmea_fix_taken = false;
  rig.gps.ParseNmea("$GPGGA,031543,3854.21,N,07730.00,W,1,08,0.9,0,M,,,,", "N0CALL");
  EXPECT_NE(rig.platform.text->RowText(2).find(" 10.9"), std::string::npos)
      << rig.platform.text->RowText(2);
}

}  // namespace
}  // namespace station
