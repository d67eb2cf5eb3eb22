// The command keys' own state: the fade-point names and the GPS error check.
#pragma once

namespace station::commands {

// The command keys' own state.
struct CommandState {
  // F5: the pass letter and the point digit of the last fade point ('@' before the first pass).
  char fade_pass = '@';
  int fade_point = -1;
  bool gps_error_check = false;  // MODES "P"
};

}  // namespace station::commands
