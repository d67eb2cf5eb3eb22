// The pointing device the main loop polls before the keyboard (the mouse); until one is given,
// the editor runs on the keyboard cursor alone. The digitizer tablet is a serial device the
// editor sets up itself (FILES-O, serial_digitizer.h).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editor/view/projection.h"

namespace editor {

// What one digitizer record or mouse reading asks for.
struct PointerEvent {
  bool moved = false;  // the cursor goes to `position`
  ScreenPoint position;
  bool enter = false;  // acts as the Enter key
  bool add = false;    // acts as EDIT-ADD
};

class PointerDevice {
 public:
  virtual ~PointerDevice() = default;
  virtual std::optional<PointerEvent> Poll() = 0;
};

}  // namespace editor
