#pragma once

#include <memory>

#include "platform/display/display.h"
#include "platform/display/sdl/sdl_window.h"

namespace platform {

class SdlDisplay : public Display {
 public:
  explicit SdlDisplay(std::shared_ptr<SdlWindow> window) : window_(std::move(window)) {}
  DisplayCaps Caps() const override { return {}; }
  void Show(const Framebuffer& fb, int page) override { window_->Show(fb, page); }
  // The text grid is drawn into the plane in every mode, so the picture needs no change.
  void SetTextMode(bool) override {}
  void SetTitle(const std::string& title) override { window_->SetTitle(title); }
  bool KeptWindowSize(int& width, int& height) const override {
    const WindowSize size = window_->Size();
    width = size.width;
    height = size.height;
    return true;
  }

 private:
  std::shared_ptr<SdlWindow> window_;
};

}  // namespace platform
