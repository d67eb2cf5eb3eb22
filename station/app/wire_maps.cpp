#include "station/app/wiring.h"
#include "station/maps/map_hooks.h"

namespace station::app {

void WireMaps(WiringContext& c) {
  auto& maps = c.Make<StationMaps>(c.platform, c.state, c.screen);
  c.maps = &maps;
  ConnectMaps(c.hooks, maps);
  // The projection follows the plane the display probe chose (350 or 200 lines).
  StationState& state = c.state;
  c.hooks.init_display_dependents = [&state, previous = c.hooks.init_display_dependents] {
    previous();
    state.maps.view.SetScreenLines(state.screen.mode == 9 ? 350 : 200);
  };
}

}  // namespace station::app
