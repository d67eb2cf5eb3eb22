// Keys typed into the window. When the user closes the window the program ends as a key
// script ends: ReadKey throws EndOfScript.
#pragma once

#include <memory>

#include "platform/display/sdl/sdl_window.h"
#include "platform/keyboard/keyboard.h"

namespace platform {

class SdlKeyboard : public Keyboard {
 public:
  explicit SdlKeyboard(std::shared_ptr<SdlWindow> window) : window_(std::move(window)) {}
  std::string ReadKey() override {
    window_->Pump();
    if (window_->Closed()) throw EndOfScript{};
    return window_->TakeKey();
  }
  // Keys typed come as window events; those already taken in are read one a pass.
  double SecondsToNextKey() override { return window_->HasKey() ? 0 : kNeverDue; }

 private:
  std::shared_ptr<SdlWindow> window_;
};

}  // namespace platform
