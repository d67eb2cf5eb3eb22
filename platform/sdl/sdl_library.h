// SDL2 is opened the first time a window or the sound is wanted, not when the program starts:
// a run without a window (the batch decoder, a headless station, the tests) neither waits for
// SDL and the window system's libraries to load (about two thirds of such a run's start-up)
// nor needs them installed.
#pragma once

#include <SDL.h>

#include <string>

// Declared in SDL_syswm.h, which brings the window system's names with it: only the file that
// asks for the X connection includes it.
struct SDL_SysWMinfo;

namespace platform {

// Every SDL function the window and the sound call, by its name without "SDL_".
// clang-format off
#define KOVA_SDL_FUNCTIONS(X) \
  X(InitSubSystem) X(QuitSubSystem) X(GetError) X(GetTicks) \
  X(CreateWindow) X(DestroyWindow) X(CreateRenderer) X(DestroyRenderer) \
  X(SetWindowMinimumSize) X(StartTextInput) X(GetCurrentVideoDriver) \
  X(GetRendererOutputSize) X(CreateTexture) X(DestroyTexture) X(SetTextureScaleMode) \
  X(UpdateTexture) X(SetRenderTarget) X(RenderCopy) X(SetRenderDrawColor) \
  X(RenderClear) X(RenderPresent) X(SetWindowTitle) X(GetWindowFlags) \
  X(SetWindowFullscreen) X(GetWindowSize) X(PollEvent) X(PumpEvents) \
  X(HasEvents) X(GetModState) X(WarpMouseInWindow) X(OpenAudioDevice) \
  X(CloseAudioDevice) X(PauseAudioDevice) X(GetQueuedAudioSize) X(ClearQueuedAudio) \
  X(QueueAudio)
// clang-format on

struct SdlLibrary {
#define KOVA_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
  KOVA_SDL_FUNCTIONS(KOVA_SDL_MEMBER)
#undef KOVA_SDL_MEMBER
  SDL_bool (*GetWindowWMInfo)(SDL_Window* window, SDL_SysWMinfo* info) = nullptr;
};

// SDL2's functions, the library opened on the first call and kept open; nullptr, with `error`
// saying why, when it cannot be opened or lacks a function.
const SdlLibrary* OpenSdlLibrary(std::string& error);

}  // namespace platform
