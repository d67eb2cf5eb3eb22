#include "platform/app/screen_backends.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/display/sdl/sdl_display.h"
#include "platform/keyboard/sdl/sdl_keyboard.h"
#include "platform/mouse/sdl/sdl_mouse.h"
#include "platform/sound/sdl/sdl_sound.h"

namespace platform {

bool WindowBackendBuilt() {
  return true;
}

namespace {

// Points stderr at /dev/null while it lives: the window and sound libraries report every
// driver they try and fail there, which says nothing to an operator whose window opened.
class QuietStderr {
 public:
  explicit QuietStderr(bool quiet) {
    if (!quiet) return;
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ < 0 || null < 0 || dup2(null, STDERR_FILENO) < 0) Restore();
    if (null >= 0) close(null);
  }
  ~QuietStderr() { Restore(); }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  void Restore() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
};

}  // namespace

std::optional<ScreenBackends> MakeWindowBackends(const std::string& title, int width, int height,
                                                 Clock& clock, bool verbose, std::string& error) {
  QuietStderr quiet(!verbose);
  auto window = SdlWindow::Open(title, {width, height}, error);
  if (!window) return std::nullopt;
  ScreenBackends b;
  b.display = std::make_unique<SdlDisplay>(window);
  b.keyboard = std::make_unique<SdlKeyboard>(window);
  b.mouse = std::make_unique<SdlMouse>(window);
  b.sound = std::make_unique<SdlSound>(clock);
  b.events = window;
  return b;
}

}  // namespace platform
