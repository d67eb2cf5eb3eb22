// Apart from the rest of the window code: the window system's own headers define names
// (None, Status, Bool) that nothing else should see.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/display/sdl/sdl_window.h"

namespace platform {

int WindowSystemDescriptor(const SdlLibrary& sdl, SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && sdl.GetWindowWMInfo(window, &info) == SDL_TRUE &&
      info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
    return ConnectionNumber(info.info.x11.display);
  }
#else
  (void)sdl;
  (void)window;
#endif
  return -1;
}

}  // namespace platform
