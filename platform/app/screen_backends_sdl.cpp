#include "platform/app/screen_backends.h"
#include "platform/display/sdl/sdl_display.h"
#include "platform/keyboard/sdl/sdl_keyboard.h"
#include "platform/mouse/sdl/sdl_mouse.h"
#include "platform/sound/sdl/sdl_sound.h"

namespace platform {

bool WindowBackendBuilt() {
  return true;
}

std::optional<ScreenBackends> MakeWindowBackends(const std::string& title, Clock& clock,
                                                 std::string& error) {
  auto window = SdlWindow::Open(title, error);
  if (!window) return std::nullopt;
  ScreenBackends b;
  b.display = std::make_unique<SdlDisplay>(window);
  b.keyboard = std::make_unique<SdlKeyboard>(window);
  b.mouse = std::make_unique<SdlMouse>(window);
  b.sound = std::make_unique<SdlSound>(clock);
  return b;
}

}  // namespace platform
