// The mouse as the editor's pointer: a move puts the cursor under it, the left button acts as
// Enter (find the nearest point) and the right button adds a point at the cursor. A button held
// down repeats Enter on every pass, but adds a point again only once the mouse has moved, so a
// held button does not stack points on one spot.
#pragma once

#include "editor/ui/input_seams.h"
#include "platform/mouse/mouse.h"

namespace editor {

class MousePointer : public PointerDevice {
 public:
  explicit MousePointer(platform::Mouse& mouse) : mouse_(mouse) {}
  std::optional<PointerEvent> Poll() override;

 private:
  platform::Mouse& mouse_;
  bool have_last_ = false;
  int last_x_ = 0, last_y_ = 0;
  bool added_here_ = false;
};

}  // namespace editor
