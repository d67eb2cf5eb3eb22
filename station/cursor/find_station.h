// The find by callsign or grid square (OPERATIONS Find), as a request for the page or the map
// to act on.
#pragma once

#include <string>

#include "station/pages/pages_state.h"
#include "station/tables/tables_data.h"

namespace station {

struct FindAnswer {
  FindKind kind = FindKind::kNothing;
  int row = 4;
  int station = -1;  // the last P-List match (entries 1 on)
  int latest = -1;   // the last LATEST match (entries 1 on)
  int page_start = 0;
  // Grid square: the view's new centre and range.
  double latitude = 0;
  double longitude = 0;
  double range = 0;
};

// What the find makes of the answer `c` (upper case, not empty) on the page `page_name`
// ("MAP" for the map) at the view range `range`.
FindAnswer FindByCallOrGrid(const Tables& tables, const std::string& c,
                            const std::string& page_name, double range);

}  // namespace station
