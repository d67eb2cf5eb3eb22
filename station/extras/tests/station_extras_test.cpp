// The extras as the program wires them: the CW menu and the own locator.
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

// Builds the extras on a fake platform, with an own station and a map centred on it. The members
// depend on each other in the order declared: extras is last because it takes the platform, the
// state, the screen and the link.
struct ExtrasRig {
  testing::FakePlatform platform;
  StationState state;
  Screen screen{platform, ScreenEnvOf(state)};
  ScreenForPorts port_screen{screen, platform};
  TncLink link{TncLinkDeps{PortsEnvOf(state), port_screen, *platform.clock, *platform.keyboard,
                           nullptr, nullptr, nullptr, nullptr, nullptr}};
  StationExtras extras{platform, ExtrasEnvOf(state), screen, link};

  ExtrasRig() {
    state.tables.plist[0].Assign("N0CALL    221000 @221000/3854.00N/07730.00W-000/000Home QTH");
    MapView& v = state.maps.view;
    v.centre_latitude = 38.9;
    v.centre_longitude = 77.5;
    v.range = 256;
    v.UpdateScale();
  }
  std::string StatusRow() { return platform.text->RowText(screen.Rows() - 1); }
};

TEST(StationExtras, TheCwMenuTurnsTheIdentificationOnAndTests) {
  ExtrasRig rig;
  rig.platform.keys->Type("E");
  rig.extras.ShowCwCommandsMenu();
  EXPECT_TRUE(rig.state.settings.cw_identification);
  // The second run of the menu starts with the identification already on, and its key has to be
  // queued before the menu is shown.
  rig.platform.keys->Type("T");
  rig.extras.ShowCwCommandsMenu();
  EXPECT_FALSE(rig.platform.fake_sound->tones.empty());  // "test de N0CALL"
}

TEST(StationExtras, OwnLocatorIsTheOwnStations) {
  ExtrasRig rig;
  OwnGridLocator own(*rig.platform.graphics, rig.screen, ExtrasEnvOf(rig.state));
  // West 77.5 is 102.5 degrees from the date line: F (5 x 20), 1 (2 degrees), then 0.5 degrees is
  // 6 steps of 5 minutes, g. North 38.9 is 128.9 from the pole: M, 8, then 0.9 degrees is 21 full
  // steps of 2.5 minutes, v.
  EXPECT_EQ(own.OwnLocatorText(), "FM18gv");
  EXPECT_DOUBLE_EQ(rig.state.maps.view.cursor_latitude, 38.9);
  EXPECT_DOUBLE_EQ(rig.state.maps.view.cursor_longitude, 77.5);
}

}  // namespace
}  // namespace station
