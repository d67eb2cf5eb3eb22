/*
 * Installs lambdas that capture the maps by reference, so the StationMaps object must outlive the
 * hooks.
 */
#include "station/maps/map_hooks.h"

#include <utility>

namespace station {

void ConnectMaps(StationHooks& hooks, StationMaps& maps) {
  hooks.load_map_list = [&maps] { maps.ReadMapList(); };
  hooks.draw_map = [&maps] { maps.ChooseAndShowMap(); };
  auto previous = std::move(hooks.dispatch_key);
  hooks.dispatch_key = [&maps, previous = std::move(previous)](const std::string& key) {
    if (maps.HandleKey(key)) return true;
    // With no earlier dispatcher, the key is reported as not handled.
    return previous ? previous(key) : false;
  };
}

}  // namespace station
