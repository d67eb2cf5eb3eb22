// The screen device: which modes it offers, and showing a page of the framebuffer.
#pragma once

#include <string>

#include "platform/display/framebuffer.h"

namespace platform {

struct DisplayCaps {
  bool mode9 = true;   // 640x350, 16 colours
  bool mode8 = true;   // 640x200, 16 colours
  bool mode2 = true;   // 640x200, 2 colours
  bool rows43 = true;  // 80x43 text
  bool second_page = true;
};

class Display {
 public:
  virtual ~Display() = default;
  virtual DisplayCaps Caps() const = 0;
  // Shows `page` of the framebuffer. Backends may present lazily (at most every few ms).
  virtual void Show(const Framebuffer& fb, int page) = 0;
  // Plain text mode (F10): the graphics are hidden until it is left.
  virtual void SetTextMode(bool on) = 0;
  // The window's title (a display without a window has none).
  virtual void SetTitle(const std::string&) {}
  // The window's size to keep for the next start; false for a display without a window.
  virtual bool KeptWindowSize(int&, int&) const { return false; }
};

}  // namespace platform
