// The JUST choice: which stations the map draws and the selected-types page lists. One value,
// set by the JUST menu and read by the map drawing and the list pages.
#pragma once

#include <string>

namespace station {

struct DisplayFilter {
  // The symbol class test's mode: "" (no filter), "DoL", "DoM", "DoW", "DoB", "DoT", "spcl",
  // or one symbol character.
  std::string mode;
  bool Active() const { return !mode.empty(); }
};

}  // namespace station
