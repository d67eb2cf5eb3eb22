#include "editor/ui/mouse_pointer.h"

namespace editor {

std::optional<PointerEvent> MousePointer::Poll() {
  const platform::MouseState m = mouse_.Read();
  PointerEvent e;
  // The first reading only sets where the mouse is: the cursor stays where it was.
  e.moved = have_last_ && (m.x != last_x_ || m.y != last_y_);
  if (e.moved) added_here_ = false;
  have_last_ = true;
  last_x_ = m.x;
  last_y_ = m.y;
  e.position = {static_cast<double>(m.x), static_cast<double>(m.y)};
  e.enter = (m.buttons & 1) != 0;
  if ((m.buttons & 2) != 0 && !added_here_) {
    e.add = true;
    added_here_ = true;
  }
  if (!e.moved && !e.enter && !e.add) return std::nullopt;
  return e;
}

}  // namespace editor
