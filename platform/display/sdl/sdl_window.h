// The one SDL window all the window-side devices share: it shows the visible page scaled to a
// 4:3 picture (the 350-line mode's pixels are taller than wide), collects the keys and the
// mouse from SDL's events, and knows when the user closed it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/framebuffer.h"
#include "platform/mouse/mouse.h"
#include "platform/sdl/sdl_library.h"
#include "platform/wait/waiter.h"

namespace platform {

struct WindowSize {
  int width = 960;
  int height = 720;
  bool operator==(const WindowSize&) const = default;
};
inline constexpr WindowSize kMinimumWindow{320, 240};

// The whole-pixel enlargement of the plane before the last, filtered step to the window.
struct SharpScale {
  int x = 1;
  int y = 1;
};
SharpScale SharpScaleFor(int width, int height, int picture_w, int picture_h);

// The descriptor of the window system's connection (the X display), or -1 when the video
// driver has none this program knows.
int WindowSystemDescriptor(const SdlLibrary& sdl, SDL_Window* window);

class SdlWindow final : public WindowEvents {
 public:
  // Opens the window; nothing, with `error`, when SDL has no video.
  static std::shared_ptr<SdlWindow> Open(const std::string& title, WindowSize size,
                                         std::string& error);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Remembers what to show; the picture is drawn at most about 60 times a second, the last
  // one at the latest on the next Pump. A later Pump draws the same page again 40 ms after the
  // framebuffer changed, so drawing shows up even when nobody calls Show.
  void Show(const Framebuffer& fb, int page);
  // Handles the waiting events and draws a pending picture.
  void Pump();

  // The window's side of the wait between passes.
  bool TakeEvents() override;
  int Descriptor() const override { return descriptor_; }
  double SecondsToNextLook() const override;
  bool HasKey() const { return !keys_.empty(); }

  bool Closed() const { return closed_; }
  // The next key in the PC's terms, or "".
  std::string TakeKey();
  MouseState Mouse() const { return mouse_; }
  // The pointer, with the buttons held now or pressed since the last call: a click whose press
  // and release came between two reads still counts.
  MouseState TakeMouse();
  void WarpMouse(int x, int y);
  void SetTitle(const std::string& title);
  // Alt-Enter: full screen (the picture keeps 4:3) or back to the window.
  void ToggleFullScreen();
  // The window's size out of full screen, to be remembered for the next start.
  WindowSize Size() const;

 private:
  explicit SdlWindow(const SdlLibrary& sdl) : sdl_(&sdl) {}
  void Draw();
  // Something to draw: a picture shown, the window changed, or the framebuffer drawn on.
  bool DrawPending() const;
  bool MakeTextures(int width, int height, SharpScale scale);
  void OnKey(const SDL_KeyboardEvent& key);
  void OnText(const char* utf8);
  void OnMouse(int window_x, int window_y);
  SDL_Rect PictureRect() const;

  const SdlLibrary* sdl_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_height_ = 0;
  SDL_Texture* scaled_ = nullptr;  // the plane enlarged by whole pixels
  SharpScale scaled_scale_{};
  int scaled_height_ = 0;
  std::vector<std::uint8_t> shown_;  // the page last drawn
  std::uint64_t shown_version_ = 0;  // the framebuffer's version then
  int shown_page_ = -1;
  bool window_changed_ = true;  // resized, exposed, full screen: draw even if unchanged
  WindowSize last_size_{};
  const Framebuffer* fb_ = nullptr;
  int page_ = 0;
  bool pending_ = false;
  std::uint32_t last_draw_ms_ = 0;
  bool closed_ = false;
  std::deque<std::string> keys_;
  MouseState mouse_{};
  int pressed_since_read_ = 0;
  int events_since_look_ = 0;  // events handled since TakeEvents last asked
  int descriptor_ = -1;
  double look_again_s_ = kNeverDue;  // for a window system whose events cannot be waited on
};

}  // namespace platform
