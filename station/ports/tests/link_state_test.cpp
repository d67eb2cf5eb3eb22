// A TNC link that goes away and comes back as the device line shows it, what the link is told
// when the TNC is initialised, and where the station is for a feed's area filter.
#include <gtest/gtest.h>

#include "station/ports/station_area.h"
#include "station/ports/tests/fakes.h"

namespace station {
namespace {

using testing::LinkFixture;

// The seconds left are rounded up: 7.2 reads 8, and 0.4 still reads 1 instead of 0. The test
// follows one link through away, counting down, back, and quiet again.
TEST(LinkState, TheDeviceLineCountsDownWhileTheLinkIsAwayAndClearsWhenItIsBack) {
  LinkFixture f;
  f.state.tables.plist[7].Assign("W3ABC    ");
  TncLink link = f.MakeLink();
  f.port->down = platform::LinkDown{"feed", 7.2};
  link.CheckPorts();
  EXPECT_EQ(f.state.screen.tnc_port_failure, "COM1: feed down, retry in 8 s");
  EXPECT_TRUE(f.screen.Has("device-line"));

  // Drawn again only when the text changes.
  f.screen.log.clear();
  // `down` still holds 7.2, so the text comes out the same and no new drawing is expected.
  link.CheckPorts();
  EXPECT_FALSE(f.screen.Has("device-line"));
  f.port->down = platform::LinkDown{"feed", 0.4};
  link.CheckPorts();
  EXPECT_EQ(f.state.screen.tnc_port_failure, "COM1: feed down, retry in 1 s");

  // An empty `down` means the link is there again. This one check must empty the failure text,
  // redraw the device line and announce the return.
  f.port->down.reset();
  link.CheckPorts();
  EXPECT_EQ(f.state.screen.tnc_port_failure, "");
  EXPECT_TRUE(f.screen.Has("device-line"));
  EXPECT_TRUE(f.screen.Has("short: COM1: is back"));
  EXPECT_EQ(f.state.tables.plist[7].Trimmed(), "W3ABC") << "nothing in the tables lost";

  // A link that never went away says nothing.
  f.screen.log.clear();
  link.CheckPorts();
  EXPECT_FALSE(f.screen.Has("device-line"));
}

// Both types get the command lines that follow the file, from MYCALL to conv, and both tell the
// port where the station is; the file is the one difference.
TEST(LinkState, AKissTncGetsNoInitialisationFileAndAFeedLearnsTheArea) {
  for (const double type : {tnc_type::kTapr, tnc_type::kKiss}) {
    LinkFixture f;
    f.state.settings.tnc_type = type;
    // The position starts after 25 characters, here 10 for the padded callsign and 15 blanks.
    f.state.tables.plist[0].Assign("N0DEMO    " + std::string(15, ' ') + "3853.71N/07702.18W-");
    f.state.maps.view.range = 64;
    TncLink link = f.MakeLink();
    link.InitialiseTnc();
    // "MON ON" stands in the TAPR file and in no other line sent, so finding it proves that the
    // file went out.
    const bool file_sent = f.port->All().find("MON ON\r") != std::string::npos;
    EXPECT_EQ(file_sent, type != tnc_type::kKiss);
    EXPECT_NE(f.port->All().find("MYCALL N0DEMO\r"), std::string::npos);
    EXPECT_EQ(f.port->writes.back(), "conv\r");
    ASSERT_TRUE(f.port->area);
    // 53.71 minutes are 0.8952 degrees, which gives 38.8952. West comes out negative: 77 degrees
    // and 2.18 minutes become -77.0363.
    EXPECT_NEAR(f.port->area->latitude_deg, 38.8952, 1e-3);
    EXPECT_NEAR(f.port->area->longitude_east_deg, -77.0363, 1e-3);
    EXPECT_NEAR(f.port->area->range_km, 64 * kKmPerMile, 1e-9);
  }
}

TEST(StationArea, PositionTexts) {
  // `degrees` is empty where the text must be refused: the all-zero position, blanks, a wrong or
  // absent hemisphere letter, a blank inside the digits, 75 minutes, or no decimal point.
  struct Case {
    const char* text;
    bool longitude;
    std::optional<double> degrees;
  };
  const Case cases[] = {
      {"3853.71N", false, 38 + 53.71 / 60},   {"3853.71S", false, -(38 + 53.71 / 60)},
      {"07702.18W", true, -(77 + 2.18 / 60)}, {"17959.99E", true, 179 + 59.99 / 60},
      {"0000.00N", false, std::nullopt},      {"        ", false, std::nullopt},
      {"3853.71X", false, std::nullopt},      {"38 3.71N", false, std::nullopt},
      {"3875.00N", false, std::nullopt},      {"0770218W", true, std::nullopt},
      {"3853.71", false, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> got = DegreesOfPositionText(c.text, c.longitude);
    // This must stop the test when the two differ, as the expected value is read below whenever a
    // result came back.
    ASSERT_EQ(got.has_value(), c.degrees.has_value()) << c.text;
    if (got) {
      EXPECT_NEAR(*got, *c.degrees, 1e-9) << c.text;
    }
  }
}

TEST(StationArea, WithoutAnOwnPositionTheMapCentre) {
  Tables tables;
  // The zero position counts as none, so the map centre is used. The map counts longitude positive
  // to the west and the area positive to the east, hence 74.25 turns into -74.25.
  tables.plist[0].Assign("N0GPS    " + std::string(16, ' ') + "0000.00N/00000.00W");
  double latitude = 40.5, longitude = 74.25, range = 16;
  std::array<SavedView, 10> saved{};
  SavedView home{};
  const platform::StationArea area =
      StationAreaOf(tables, ConfiguredView{latitude, longitude, range, saved, home});
  EXPECT_EQ(area.latitude_deg, 40.5);
  EXPECT_EQ(area.longitude_east_deg, -74.25);
  EXPECT_NEAR(area.range_km, 16 * kKmPerMile, 1e-9);
}

}  // namespace
}  // namespace station
