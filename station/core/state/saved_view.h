// A map view kept under a number key or as the home view: centre and range. The configuration
// file keeps them, the maps go to them.
#pragma once

namespace station {

struct SavedView {
  double latitude = 0;  // 0: not saved
  double longitude = 0;
  double range = 0;
};

}  // namespace station
