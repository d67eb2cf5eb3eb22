/*
 * Joins a station renderer to the hooks and the map seams; WireMaps runs first, or default-made
 * seams are used.
 */
#include "station/app/wiring.h"
#include "station/maps/station_maps.h"
#include "station/symbols/symbol_wiring.h"

namespace station::app {

void WireSymbols(WiringContext& c) {
  auto& renderer = c.Make<StationRenderer>(*c.platform.graphics, *c.platform.text, c.state);
  MapSeams& seams = c.maps != nullptr ? c.maps->Seams() : c.Make<MapSeams>();
  WireStationRendering(renderer, c.hooks, seams);
}

}  // namespace station::app
