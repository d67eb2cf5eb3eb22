// The pointer over the window, in the plane's pixels (0-639, 0-349 in the 350-line mode).
#pragma once

#include <memory>

#include "platform/display/sdl/sdl_window.h"
#include "platform/mouse/mouse.h"

namespace platform {

class SdlMouse : public Mouse {
 public:
  explicit SdlMouse(std::shared_ptr<SdlWindow> window) : window_(std::move(window)) {}
  bool Reset() override { return true; }
  MouseState Read() override {
    window_->Pump();
    return window_->TakeMouse();
  }
  void SetPosition(int x, int y) override { window_->WarpMouse(x, y); }

 private:
  std::shared_ptr<SdlWindow> window_;
};

}  // namespace platform
