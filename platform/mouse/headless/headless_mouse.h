// A mouse whose state the script or a test sets.
#pragma once

#include <algorithm>

#include "platform/mouse/mouse.h"

namespace platform {

// Keeps a mouse state in memory for Read to return. Positions are clamped to the screen and
// buttons masked to three bits, so x 700 becomes 639. Reset centres the pointer and releases the
// buttons even when no mouse is present.
class HeadlessMouse : public Mouse {
 public:
  explicit HeadlessMouse(bool present = true) : present_(present) {}

  bool Reset() override {
    state_ = {320, 175, 0};
    return present_;
  }
  MouseState Read() override { return state_; }
  void SetPosition(int x, int y) override {
    state_.x = std::clamp(x, 0, 639);
    state_.y = std::clamp(y, 0, 349);
  }

  void SetPresent(bool present) { present_ = present; }
  void SetState(int x, int y, int buttons) {
    SetPosition(x, y);
    state_.buttons = buttons & 7;
  }

 private:
  bool present_;
  MouseState state_{320, 175, 0};
};

}  // namespace platform
