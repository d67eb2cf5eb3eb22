// The headless screen: the pixels stay in the framebuffer for tests and snapshots; this only
// counts what was shown.
#pragma once

#include "platform/display/display.h"

namespace platform {

class MemoryDisplay : public Display {
 public:
  explicit MemoryDisplay(DisplayCaps caps = {}) : caps_(caps) {}

  DisplayCaps Caps() const override { return caps_; }
  void Show(const Framebuffer&, int page) override {
    ++shows_;
    shown_page_ = page;
  }
  void SetTextMode(bool on) override { text_mode_ = on; }

  void SetCaps(const DisplayCaps& caps) { caps_ = caps; }
  int Shows() const { return shows_; }
  int ShownPage() const { return shown_page_; }
  bool TextMode() const { return text_mode_; }

 private:
  DisplayCaps caps_;
  int shows_ = 0;
  int shown_page_ = 0;
  bool text_mode_ = false;
};

}  // namespace platform
