// What a program's main loop waits for between two passes: descriptors of the host that turn
// readable when input comes (the serial ports), and the nearest moment something is due (a
// timer of a pass step, a port that will have bytes at a known time). The platform adds its
// own (the window's events, the picture to show, a key script's next key).
#pragma once

#include <algorithm>
#include <limits>
#include <vector>

namespace platform {

inline constexpr double kNeverDue = std::numeric_limits<double>::infinity();
// How soon a source that cannot say when it has input is looked at again: the pause the main
// loop made between passes before it could wait on its input.
inline constexpr double kLookAgain_s = 0.02;
// No wait lasts longer, so a timer that nobody reported is late by at most this much.
inline constexpr double kLongestWait_s = 1.0;

struct Wakeups {
  std::vector<int> descriptors;
  double due_in_s = kNeverDue;

  // Something is due in `seconds` (0 or less: now).
  void Due(double seconds) { due_in_s = std::min(due_in_s, std::max(0.0, seconds)); }
  // A descriptor (when not negative) that wakes the wait when it turns readable.
  void Watch(int descriptor) {
    if (descriptor >= 0) descriptors.push_back(descriptor);
  }
};

}  // namespace platform
