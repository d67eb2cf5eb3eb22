/*
 * Shows the current page, waits between main-loop passes and saves the last state at the end.
 * Present records the framebuffer version and page it showed, and PresentChanges compares against
 * that record to skip needless work. Finish presents first, then keeps the window size and writes
 * any snapshot.
 */
#include "platform/app/platform.h"

#include <algorithm>

#include "platform/app/platform_ini.h"
#include "platform/display/png_image.h"

namespace platform {

void Platform::Present() {
  shown_version_ = framebuffer.Version();
  shown_page_ = visible_page_;
  if (display) display->Show(framebuffer, visible_page_);
}

void Platform::PresentChanges() {
  // The shown page starts at -1, which no clamped page equals, so the first call presents.
  if (framebuffer.Version() == shown_version_ && visible_page_ == shown_page_) return;
  Present();
}

void Platform::WaitForInput(Wakeups wake) {
  if (!waiter) {
    if (clock) clock->BetweenPasses();
    return;
  }
  // Adds the next scripted key's time to this call's own copy of the wakeups.
  if (keyboard) wake.Due(keyboard->SecondsToNextKey());
  if (sound) sound->Rest();
  waiter->Wait(wake);
}

void Platform::SetVisiblePage(int page) {
  visible_page_ = std::clamp(page, 0, framebuffer.Pages() - 1);
  Present();
}

bool Platform::Snapshot(const std::string& path, std::string& error) const {
  return WritePagePng(path, framebuffer, visible_page_, error);
}

bool Platform::Finish(std::string& error) {
  Present();
  KeepWindowSize();
  if (snapshot_at_end.empty()) return true;
  return Snapshot(snapshot_at_end, error);
}

// A window the user resized is opened at that size next time; PLATFORM.INI keeps its other lines.
void Platform::KeepWindowSize() {
  int width = 0, height = 0;
  if (!display || !files || !display->KeptWindowSize(width, height)) return;
  if (width == window_width && height == window_height) return;
  const std::string old = files->ReadFile("PLATFORM.INI").value_or("");
  std::string why;
  // The remembered size changes only after a successful write, so a later call tries again.
  if (files->WriteFileAtomic("PLATFORM.INI", WithWindowSize(old, width, height), why)) {
    window_width = width;
    window_height = height;
  }
}

}  // namespace platform
