#include "platform/app/platform.h"

#include <algorithm>

#include "platform/display/png_image.h"

namespace platform {

void Platform::Present() {
  if (display) display->Show(framebuffer, visible_page_);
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
  if (snapshot_at_end.empty()) return true;
  return Snapshot(snapshot_at_end, error);
}

}  // namespace platform
