// Plugs the maps into the spine: the map list at start-up, the full redraw, and the map keys.
#pragma once

#include "station/core/spine/hooks.h"
#include "station/maps/station_maps.h"

namespace station {

// Sets load_map_list and draw_map, and puts the map keys (1 3 5 7 9, PgUp, PgDn, Ctrl-PgUp,
// Ctrl-PgDn, Home, End, space, Y, M) in front of the dispatcher that hooks.dispatch_key holds
// now. On list pages the list pager must see its page keys first: connect the pager after
// this, so that it runs before the maps.
void ConnectMaps(StationHooks& hooks, StationMaps& maps);

}  // namespace station
