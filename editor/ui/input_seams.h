// The pointing devices the main loop polls before the keyboard: the digitizer tablet and the
// mouse. Their readers (serial tablet lines, mouse calibration) plug in here; until one is
// given, the editor runs on the keyboard cursor alone.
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

class Digitizer {
 public:
  virtual ~Digitizer() = default;
  // Whether a full record (more than 9 characters) waits.
  virtual bool RecordWaiting() = 0;
  virtual std::optional<PointerEvent> TakeRecord() = 0;
};

// Opens the digitizer's port (FILES-O); nothing, with a reason in `error`, when it cannot.
class DigitizerOpener {
 public:
  virtual ~DigitizerOpener() = default;
  virtual std::unique_ptr<Digitizer> Open(std::string& error) = 0;
};

class PointerDevice {
 public:
  virtual ~PointerDevice() = default;
  virtual std::optional<PointerEvent> Poll() = 0;
};

}  // namespace editor
