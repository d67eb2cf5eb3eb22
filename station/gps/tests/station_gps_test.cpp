// The GPS part as the program wires it: the chosen station to the other device, the GPS error
// check on the screen.
#include "station/gps/station_gps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
  std::vector<bool> switched_to_gps;  // the single-port switch, in order
  TncLink link{TncLinkDeps{PortsEnvOf(state), port_screen, *platform.clock, *platform.keyboard,
                           nullptr, nullptr, nullptr, nullptr,
                           [this](bool to_gps) { switched_to_gps.push_back(to_gps); }}};
  NotBuiltNotice not_built{screen};
  StationGps gps{GpsEnvOf(state), *platform.clock, screen, link, nullptr};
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

TEST(StationGpsTest, TheOwnGpsHeadingIsTheVehicleHeadingTheDfPartAndTheMapUse) {
  GpsRig rig;
  rig.gps.ParseNmea("$HCHDM,238.5,M*25", "N0CALL");
  EXPECT_EQ(rig.state.df.vehicle_heading_deg, 238);
  rig.gps.ParseNmea("$HCHDM,090.0,M*20", "N0CALL");
  EXPECT_EQ(rig.state.df.vehicle_heading_deg, 90);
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

// The satellite view: opened from the GPS menu, each GSV satellite plotted north up with its
// signal bar, every key ending it and the single-port switch going back to the TNC.
TEST(StationGpsTest, TheSatelliteViewShowsTheSkyUntilAKey) {
  GpsRig rig;
  rig.state.settings.hardware_single_port = true;
  rig.state.screen.display_name = "MAP";
  rig.platform.keys->Type("P");
  rig.gps.ShowGpsMenu();
  EXPECT_EQ(rig.state.screen.display_name, "SATS");
  EXPECT_EQ(rig.switched_to_gps, std::vector<bool>{true});
  platform::Graphics& g = *rig.platform.graphics;
  EXPECT_EQ(g.Point(gps::kSkyCentreX + 90, gps::kSkyCentreY), colour::kText) << "the horizon";

  // Satellite 7 due north at elevation 30 with signal 40, satellite 12 due east on the horizon
  // without one; the line comes from the second port after a line feed.
  // A line whose checksum is wrong is left out.
  rig.device->incoming =
      "\n$GPGSV,1,1,02,07,30,000,40,12,00,090,*71\r\n"
      "$GPGSV,1,1,01,20,00,270,45,*00\r\n$GPGSV,1,1";
  rig.gps.SatelliteViewPoll();
  const double aspect = g.DefaultAspect();
  EXPECT_EQ(g.Point(gps::kSkyCentreX, gps::kSkyCentreY - 60 * aspect), colour::kRed) << "north";
  EXPECT_EQ(g.Point(gps::kSkyCentreX + 90, gps::kSkyCentreY), colour::kYellow) << "east";
  EXPECT_EQ(g.Point(gps::kSkyCentreX - 90, gps::kSkyCentreY), colour::kText) << "bad checksum";
  EXPECT_EQ(g.Point(8 * 7 + gps::kBarLeft + 1, gps::kBarBase - 10), colour::kRed) << "the bar";
  EXPECT_NE(rig.platform.text->RowText(rig.screen.Rows() - 1).find("$GPGSV,1,1,02"),
            std::string::npos);

  EXPECT_TRUE(rig.gps.SatelliteViewKeys().HandleKey("X"));
  EXPECT_EQ(rig.state.screen.display_name, "none");
  EXPECT_EQ(rig.switched_to_gps, (std::vector<bool>{true, false}));
  EXPECT_FALSE(rig.gps.SatelliteViewKeys().HandleKey("X")) << "keys are the map's again";
}

// An ARNAV burst on the TNC port: the lines after the first make one own report that replaces
// the data from the STX on; the waypoint is kept as a packet of its own.
TEST(StationGpsTest, AnArnavBurstBecomesTheOwnReport) {
  GpsRig rig;
  auto tnc = std::make_shared<testing::FakeSerialPort>();
  tnc->incoming = "\nBW 077 0218\rC090\rD045\r@b 01200\rWDCA   N 38 5145 W 077 0218 KDCA\r";
  rig.state.ports.tnc_port = tnc;
  DecodeClock clock;
  clock.time_stamp = "221530z";
  NoDecodeScreen decode_screen;
  DecodeCollaborators links;
  DecodeContext ctx{rig.state.tables,
                    rig.state.decode,
                    rig.state.settings,
                    rig.state.screen,
                    clock,
                    decode_screen,
                    links};
  std::string line = "N0CALL>KOVA:\x02zAN 38 5371";
  const long after = rig.gps.ConvertArnav(ctx, line);
  EXPECT_EQ(after, 12);
  EXPECT_EQ(line, "N0CALL>KOVA:@221530z3853.71N/07702.18W'090/045/A=001200/ARNAV data");
  EXPECT_EQ(rig.state.gps.arnav_waypoints,
            std::vector<std::string>{"DCA>KOVA:!3851.45N/07702.18WoWayPoint"});
  EXPECT_EQ(tnc->incoming, "");

  std::string plain = "N0CALL>KOVA:no start character";
  EXPECT_EQ(rig.gps.ConvertArnav(ctx, plain), 0);
}

}  // namespace
}  // namespace station
