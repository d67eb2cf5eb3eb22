// The window-side devices of a platform: the SDL backend when the build has it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/clock/clock.h"
#include "platform/display/display.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/sound/sound.h"
#include "platform/wait/waiter.h"

namespace platform {

struct ScreenBackends {
  std::unique_ptr<Display> display;
  std::unique_ptr<Keyboard> keyboard;
  std::unique_ptr<Mouse> mouse;
  std::unique_ptr<Sound> sound;
  std::shared_ptr<WindowEvents> events;  // what the wait between passes watches
};

// True when this build has a window backend.
bool WindowBackendBuilt();
// Opens the window; nothing, with `error`, when it cannot be opened. Unless `verbose`, what the
// window and sound libraries print themselves while they start is kept off stderr.
std::optional<ScreenBackends> MakeWindowBackends(const std::string& title, int width, int height,
                                                 Clock& clock, bool verbose, std::string& error);

}  // namespace platform
