// The extras as the program wires them: the CONTROLS key, the PLOTS menu, the own locator.
#include "station/extras/station_extras.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "station/core/screen/testing/fake_platform.h"
#include "station/ports/port_screen.h"
#include "station/state/station_state.h"
#include "station/state/station_views.h"

namespace station {
namespace {

struct ExtrasRig {
  testing::FakePlatform platform;
  StationState state;
  Screen screen{platform, ScreenEnvOf(state)};
  ScreenForPorts port_screen{screen, platform};
  TncLink link{TncLinkDeps{PortsEnvOf(state), port_screen, *platform.clock, *platform.keyboard,
                           nullptr, nullptr, nullptr, nullptr, nullptr}};
  NotBuiltNotice not_built{screen};
  StationExtras extras{platform, ExtrasEnvOf(state), screen, link, not_built};

  ExtrasRig() {
    state.tables.plist[0].Assign("N0CALL    221000 @221000/3854.00N/07730.00W-000/000Home QTH");
    MapView& v = state.maps.view;
    v.centre_latitude = 38.9;
    v.centre_longitude = 77.5;
    v.range = 256;
    v.UpdateScale();
  }
  bool Key(const std::string& key, const std::string& typed) {
    platform.keys->Type(typed);
    return extras.HandleKey(key);
  }
  std::string StatusRow() { return platform.text->RowText(screen.Rows() - 1); }
};

TEST(StationExtras, ControlsLeadsToTheCwMenu) {
  ExtrasRig rig;
  EXPECT_FALSE(rig.Key("W", ""));  // only "C" is the extras' key
  EXPECT_TRUE(rig.Key("C", "WE"));
  EXPECT_TRUE(rig.state.settings.cw_identification);
  EXPECT_TRUE(rig.Key("C", "WT"));
  EXPECT_FALSE(rig.platform.fake_sound->tones.empty());  // "test de N0CALL"
  // The entries not built yet say so.
  EXPECT_TRUE(rig.Key("C", "B"));
  EXPECT_NE(rig.StatusRow().find("CONTROLS \"Bands\" is not built yet"), std::string::npos);
}

TEST(StationExtras, FiltersTurnTheOpenChannelOver) {
  ExtrasRig rig;
  EXPECT_FALSE(rig.state.settings.open_channel);
  EXPECT_TRUE(rig.Key("C", "FC"));
  EXPECT_TRUE(rig.state.settings.open_channel);
  EXPECT_TRUE(rig.Key("C", "FC"));
  EXPECT_FALSE(rig.state.settings.open_channel);
  EXPECT_TRUE(rig.Key("C", "FD"));
  EXPECT_NE(rig.StatusRow().find("FILTERS \"Direct\" is not built yet"), std::string::npos);
}

TEST(StationExtras, PlotsGridSquares) {
  ExtrasRig rig;
  rig.state.maps.view.cursor_latitude = 38.9;
  rig.state.maps.view.cursor_longitude = 78;
  rig.platform.keys->Type("G");
  rig.extras.ShowPlotsMenu();
  EXPECT_EQ(rig.platform.text->RowText(4).substr(0, 15), " Grid-SQ FM18av");
  rig.platform.keys->Type("R");
  rig.extras.ShowPlotsMenu();
  EXPECT_NE(rig.StatusRow().find("PLOTS \"RngRngs\" is not built yet"), std::string::npos);
}

TEST(StationExtras, OwnLocatorIsTheOwnStations) {
  ExtrasRig rig;
  OwnGridLocator own(*rig.platform.graphics, rig.screen, ExtrasEnvOf(rig.state));
  EXPECT_EQ(own.OwnLocatorText(), "FM18gv");
  EXPECT_DOUBLE_EQ(rig.state.maps.view.cursor_latitude, 38.9);
  EXPECT_DOUBLE_EQ(rig.state.maps.view.cursor_longitude, 77.5);
}

}  // namespace
}  // namespace station
