#include "station/app/wiring.h"
#include "station/maps/map_hooks.h"

namespace station::app {

void WireMaps(WiringContext& c) {
  auto& maps = c.Make<StationMaps>(c.platform, c.state, c.screen);
  c.maps = &maps;
  ConnectMaps(c.hooks, maps);
}

}  // namespace station::app
