// The JUST choice: which stations the map draws and the selected-types page lists. One value,
// set by the JUST menu and read by the map drawing and the list pages.
#pragma once

#include <string>

namespace station {

struct DisplayFilter {
  // The symbol class test's mode: "" (no filter), "DoL", "DoM", "DoW", "DoB", "DoT", "spcl",
  // or one symbol character.
  std::string mode;
  // JUST "Calls": every station is shown as its callsign alone, without its symbol or lines
  // (the mode is then empty: no station is left out).
  bool calls_only = false;
  bool Active() const { return !mode.empty(); }
};

}  // namespace station
