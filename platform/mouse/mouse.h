#pragma once

namespace platform {

struct MouseState {
  int x = 0;        // 0-639
  int y = 0;        // 0-349 (screen rows of the 350-line plane)
  int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
};

class Mouse {
 public:
  virtual ~Mouse() = default;
  // Resets the driver; true when a mouse is present.
  virtual bool Reset() = 0;
  virtual MouseState Read() = 0;
  virtual void SetPosition(int x, int y) = 0;
};

}  // namespace platform
