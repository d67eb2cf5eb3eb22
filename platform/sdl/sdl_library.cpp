#include "platform/sdl/sdl_library.h"

#include <dlfcn.h>

namespace platform {
namespace {

// The run-time name of SDL2 (the one the library package installs, not the development link).
constexpr const char* kSdlSoname = "libSDL2-2.0.so.0";

struct Opened {
  SdlLibrary library;
  std::string error;
  bool ok = false;
};

Opened Open() {
  Opened o;
  void* handle = dlopen(kSdlSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    o.error = std::string("cannot load SDL2 (") + (why != nullptr ? why : kSdlSoname) + ")";
    return o;
  }
#define KOVA_SDL_LOOKUP(name)                                                               \
  o.library.name = reinterpret_cast<decltype(o.library.name)>(dlsym(handle, "SDL_" #name)); \
  if (o.library.name == nullptr) {                                                          \
    o.error = "cannot load SDL2: " + std::string(kSdlSoname) + " has no SDL_" #name;        \
    return o;                                                                               \
  }
  KOVA_SDL_FUNCTIONS(KOVA_SDL_LOOKUP)
  KOVA_SDL_LOOKUP(GetWindowWMInfo)
#undef KOVA_SDL_LOOKUP
  o.ok = true;
  return o;
}

}  // namespace

const SdlLibrary* OpenSdlLibrary(std::string& error) {
  // Opened once; the handle stays open for the program's life, as a linked library would.
  static const Opened opened = Open();
  if (!opened.ok) {
    error = opened.error;
    return nullptr;
  }
  return &opened.library;
}

}  // namespace platform
