// Plugs the station rendering into the seams of the station update step and of the map
// redraw. The application calls this once, after building the renderer, the hooks and the
// maps:
//
//   StationRenderer renderer(*platform.graphics, *platform.text, state);
//   WireStationRendering(renderer, hooks, maps.Seams());
#pragma once

#include "station/core/spine/hooks.h"
#include "station/maps/map_seams.h"
#include "station/symbols/drw_unit.h"

namespace station {

// `filter_mode` gives the station-type filter's JUST mode for a full redraw ("" when none).
inline void WireStationRendering(StationRenderer& renderer, StationHooks& hooks, MapSeams& seams,
                                 std::function<std::string()> filter_mode = {}) {
  hooks.erase_station_symbol = [&renderer](int index) { renderer.EraseStation(index); };
  hooks.draw_station_symbol = [&renderer](int index, const common::Record80& record) {
    renderer.DrawUpdatedStation(index, record);
  };
  seams.draw_stations = [&renderer, filter_mode] {
    renderer.DrawAllStations(filter_mode ? filter_mode() : std::string());
  };
  seams.draw_symbol = [&renderer](char symbol, int colour, double x, double y) {
    renderer.DrawSymbolAt(symbol, x, y, colour);
  };
}

}  // namespace station
