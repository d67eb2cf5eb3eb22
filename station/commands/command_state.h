// The command keys' own state: the fade-point names and the JUST display filter.
#pragma once

#include <string>

namespace station::commands {

// The command keys' own state.
struct CommandState {
  // F5: the pass letter and the point digit of the last fade point ('@' before the first pass).
  char fade_pass = '@';
  int fade_point = -1;
  // JUST: the display filter ("" = all, "C" callsigns only, "S" special, "O" one symbol,
  // "DoL", "DoM", "DoW", "DoB", "DoT").
  std::string display_filter;
  char display_filter_symbol = ' ';
  bool gps_error_check = false;  // MODES "P"
};

}  // namespace station::commands
