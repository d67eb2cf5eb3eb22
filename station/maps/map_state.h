// The map list, the loaded slots, MapView, saved and home views.
#pragma once

namespace station {

struct MapState {};

}  // namespace station
