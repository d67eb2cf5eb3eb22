/*
 * Shows framebuffer pages in a resizable SDL window and turns SDL events into key strings and a
 * mouse state. Show only notes which page is wanted; Pump drains the events and then calls Draw
 * when something is due and the time gap has passed, so the picture advances only while someone
 * keeps pumping. Draw goes from page to texture to an enlarged texture to a centred 4:3 rectangle,
 * and the mouse conversions use that same rectangle. OnKey and OnText feed one queue, which
 * TakeKey empties from the front.
 */
#include "platform/display/sdl/sdl_window.h"

#include <algorithm>
#include <vector>

#include "platform/keyboard/keyboard.h"

namespace platform {
namespace {
// Pictures are drawn at most this often (ms) when shown; drawing nobody showed, after this.
constexpr std::uint32_t kShowGap_ms = 15;
constexpr std::uint32_t kRedrawGap_ms = 40;
}  // namespace

// Returns null with `error` set when any step fails. Once the SdlWindow object exists, returning
// early is enough to clean up: its destructor releases whatever was made so far and gives back the
// SDL subsystems started above it.
std::shared_ptr<SdlWindow> SdlWindow::Open(const std::string& title, WindowSize size,
                                           std::string& error) {
  const SdlLibrary* sdl = OpenSdlLibrary(error);
  if (sdl == nullptr) {
    error = "cannot open a window: " + error + " (try --video headless)";
    return nullptr;
  }
  if (sdl->InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: ") + sdl->GetError() + " (try --video headless)";
    return nullptr;
  }
  std::shared_ptr<SdlWindow> w(new SdlWindow(*sdl));
  size.width = std::max(size.width, kMinimumWindow.width);
  size.height = std::max(size.height, kMinimumWindow.height);
  w->last_size_ = size;
  w->window_ =
      sdl->CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                        size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (w->window_ == nullptr) {
    error = std::string("cannot open a window: ") + sdl->GetError() + " (try --video headless)";
    return nullptr;
  }
  // An accelerated renderer is preferred; with flags 0 SDL may pick any other, such as the
  // software one.
  w->renderer_ = sdl->CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
  if (w->renderer_ == nullptr) w->renderer_ = sdl->CreateRenderer(w->window_, -1, 0);
  if (w->renderer_ == nullptr) {
    error = std::string("cannot draw in the window: ") + sdl->GetError();
    return nullptr;
  }
  sdl->SetWindowMinimumSize(w->window_, kMinimumWindow.width, kMinimumWindow.height);
  sdl->StartTextInput();
  w->descriptor_ = WindowSystemDescriptor(*sdl, w->window_);
  // The dummy and offscreen drivers send no input at all; another one without a descriptor is
  // looked at twice in each pause the loop used to make.
  const std::string driver = sdl->GetCurrentVideoDriver() ? sdl->GetCurrentVideoDriver() : "";
  const bool silent = driver == "dummy" || driver == "offscreen";
  if (w->descriptor_ < 0 && !silent) w->look_again_s_ = kLookAgain_s / 2;
  return w;
}

// Runs for half-opened windows too, hence the null checks. Textures go before their renderer, the
// renderer before its window, and the subsystems last.
SdlWindow::~SdlWindow() {
  if (scaled_ != nullptr) sdl_->DestroyTexture(scaled_);
  if (texture_ != nullptr) sdl_->DestroyTexture(texture_);
  if (renderer_ != nullptr) sdl_->DestroyRenderer(renderer_);
  if (window_ != nullptr) sdl_->DestroyWindow(window_);
  sdl_->QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Show(const Framebuffer& fb, int page) {
  // A loop waiting for a key shows its screen again and again: the same picture is not
  // drawn again unless the window asks for it.
  const bool same =
      fb_ == &fb && page_ == page && fb.Version() == shown_version_ && shown_page_ == page;
  // Only the address is kept, and later calls to Pump read the page through it, so the framebuffer
  // must outlive its use by this window.
  fb_ = &fb;
  page_ = page;
  if (!same) pending_ = true;
  Pump();
}

SDL_Rect SdlWindow::PictureRect() const {
  int w = 0, h = 0;
  // Measured in renderer pixels, not window points. In 1920x1080 the full width would need 1440
  // lines, so the height decides: the picture is 1440x1080 at x = 240, y = 0.
  sdl_->GetRendererOutputSize(renderer_, &w, &h);
  // The largest 4:3 picture that fits, centred.
  int pw = w, ph = w * 3 / 4;
  if (ph > h) {
    ph = h;
    pw = h * 4 / 3;
  }
  // At least 1x1, because the mouse conversion divides by these sizes.
  return SDL_Rect{(w - pw) / 2, (h - ph) / 2, std::max(1, pw), std::max(1, ph)};
}

// The whole-pixel scale that fits the picture: the plane is first enlarged by it without
// filtering, and only the last, smaller step to the window is filtered, so every stroke keeps
// one width.
SharpScale SharpScaleFor(int width, int height, int picture_w, int picture_h) {
  SharpScale s;
  // Integer division rounds down, and 1 is the least. A 640x350 plane in a 1440x1080 picture gets
  // x = 2 and y = 3, so the enlarged texture is 1280x1050 and the filtered step is small.
  s.x = std::max(1, picture_w / std::max(1, width));
  s.y = std::max(1, picture_h / std::max(1, height));
  return s;
}

bool SdlWindow::MakeTextures(int width, int height, SharpScale scale) {
  // Planes differ in height at one common width, so the height alone decides whether the texture
  // still fits.
  if (texture_ == nullptr || texture_height_ != height) {
    if (texture_ != nullptr) sdl_->DestroyTexture(texture_);
    texture_ = sdl_->CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   width, height);
    texture_height_ = height;
    if (texture_ == nullptr) return false;
    sdl_->SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  }
  // The enlarged texture depends on both the scale and the plane height, so a change in either one
  // replaces it. Its creation may fail without failing this method: Draw then uses the plain
  // texture.
  if (scaled_ != nullptr && scaled_scale_.x == scale.x && scaled_scale_.y == scale.y &&
      scaled_height_ == height)
    return true;
  if (scaled_ != nullptr) sdl_->DestroyTexture(scaled_);
  scaled_ = sdl_->CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                width * scale.x, height * scale.y);
  scaled_scale_ = scale;
  scaled_height_ = height;
  if (scaled_ != nullptr) sdl_->SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
  return true;
}

// True when a picture was asked for, the window was disturbed, or the framebuffer's version moved
// on since the last Draw. A closed window has nothing pending, so the waiting time no longer
// depends on drawing.
bool SdlWindow::DrawPending() const {
  return fb_ != nullptr && !closed_ &&
         (pending_ || window_changed_ || fb_->Version() != shown_version_);
}

void SdlWindow::Draw() {
  if (fb_ == nullptr || closed_) return;
  const auto& pixels = fb_->Page(page_);
  last_draw_ms_ = sdl_->GetTicks();
  // These are settled before the comparison below, so a new version with identical pixels counts
  // as dealt with and does not stay pending.
  pending_ = false;
  shown_version_ = fb_->Version();
  // An unchanged picture is not drawn again (the window itself keeps it).
  if (!window_changed_ && page_ == shown_page_ && pixels == shown_) return;
  const SDL_Rect dest = PictureRect();
  const SharpScale scale = SharpScaleFor(fb_->Width(), fb_->Height(), dest.w, dest.h);
  if (!MakeTextures(fb_->Width(), fb_->Height(), scale)) return;
  // This copy is what the next Draw compares with. It is taken only once the textures exist.
  shown_ = pixels;
  shown_page_ = page_;
  window_changed_ = false;
  std::vector<std::uint32_t> argb(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // Opaque alpha goes on top of 0xRRGGBB, and the mask keeps the palette index within 0-15.
    argb[i] = 0xFF000000u | kPalette16[pixels[i] & 15];
  }
  sdl_->UpdateTexture(texture_, nullptr, argb.data(), fb_->Width() * 4);
  SDL_Texture* last = texture_;
  // If the enlarged texture is missing or cannot be a render target, the plane is stretched
  // directly to the window instead.
  if (scaled_ != nullptr && sdl_->SetRenderTarget(renderer_, scaled_) == 0) {
    sdl_->RenderCopy(renderer_, texture_, nullptr, nullptr);
    // Drawing must go back to the window before the clear, or the clear would wipe the enlarged
    // picture.
    sdl_->SetRenderTarget(renderer_, nullptr);
    last = scaled_;
  }
  // Clearing to black paints the bars beside or above and below the picture.
  sdl_->SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  sdl_->RenderClear(renderer_);
  sdl_->RenderCopy(renderer_, last, nullptr, &dest);
  sdl_->RenderPresent(renderer_);
}

void SdlWindow::SetTitle(const std::string& title) {
  sdl_->SetWindowTitle(window_, title.c_str());
}

void SdlWindow::ToggleFullScreen() {
  const bool full = (sdl_->GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  sdl_->SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The pixels have not changed, so without this flag Draw would take the picture as already
  // shown.
  window_changed_ = true;
  pending_ = true;
}

WindowSize SdlWindow::Size() const {
  WindowSize size;
  // In full screen the answer is the last windowed size, which Pump keeps up to date, and not the
  // size of the desktop.
  if ((sdl_->GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return last_size_;
  sdl_->GetWindowSize(window_, &size.width, &size.height);
  return size;
}

void SdlWindow::Pump() {
  SDL_Event e;
  while (sdl_->PollEvent(&e) != 0) {
    ++events_since_look_;
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        // Sizes reported in full screen are left out, so last_size_ stays the size to go back to.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
            (sdl_->GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
          sdl_->GetWindowSize(window_, &last_size_.width, &last_size_.height);
        pending_ = true;  // resized, exposed: draw again
        // The window may have lost its contents, so Draw must not skip the picture for being
        // unchanged.
        window_changed_ = true;
        break;
      case SDL_KEYDOWN:
        OnKey(e.key);
        break;
      case SDL_TEXTINPUT:
        OnText(e.text.text);
        break;
      case SDL_MOUSEMOTION:
        OnMouse(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Other buttons give 0, which changes neither mask; the position is still taken.
        const int bit = e.button.button == SDL_BUTTON_LEFT     ? 1
                        : e.button.button == SDL_BUTTON_RIGHT  ? 2
                        : e.button.button == SDL_BUTTON_MIDDLE ? 4
                                                               : 0;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          mouse_.buttons |= bit;
          // Remembers a press even if the release arrives before the next TakeMouse. After a quick
          // left click `buttons` is 0 again but this holds 1, so the click is still reported once.
          pressed_since_read_ |= bit;
        } else {
          mouse_.buttons &= ~bit;
        }
        OnMouse(e.button.x, e.button.y);
        break;
      }
      default:
        break;
    }
  }
  // Programs draw without asking for the picture to be shown (the PC showed every pixel at
  // once), so a page drawn on is drawn again soon after while events are pumped.
  const std::uint32_t since_ms = sdl_->GetTicks() - last_draw_ms_;
  if (DrawPending() && since_ms >= (pending_ ? kShowGap_ms : kRedrawGap_ms)) Draw();
}

bool SdlWindow::TakeEvents() {
  Pump();
  // Pumping again sends what drawing left in the window system's buffer, so nothing is held
  // back while the program sleeps, and takes in what came meanwhile.
  sdl_->PumpEvents();
  // Counts events taken by any Pump since the last call, including those run by Show, as well as
  // those still waiting in SDL's queue.
  const bool came =
      events_since_look_ > 0 || sdl_->HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
  events_since_look_ = 0;
  return came;
}

// How long the caller may sleep before pumping again. With a picture pending and 5 ms since the
// last draw, 10 ms of the 15 remain, giving 0.010; look_again_s_ caps the result.
double SdlWindow::SecondsToNextLook() const {
  if (!DrawPending()) return look_again_s_;
  // The choice of gap must match the one in Pump, or the caller would wake too early or too late
  // for the draw.
  const std::uint32_t gap_ms = pending_ ? kShowGap_ms : kRedrawGap_ms;
  const std::uint32_t since_ms = sdl_->GetTicks() - last_draw_ms_;
  const double draw_in_s = since_ms >= gap_ms ? 0.0 : (gap_ms - since_ms) / 1000.0;
  return std::min(draw_in_s, look_again_s_);
}

MouseState SdlWindow::TakeMouse() {
  MouseState state = mouse_;
  state.buttons |= pressed_since_read_;
  // Cleared on reading, so a finished click shows up in one reading, while a held button stays in
  // mouse_.buttons.
  pressed_since_read_ = 0;
  return state;
}

std::string SdlWindow::TakeKey() {
  if (keys_.empty()) return "";
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

void SdlWindow::OnKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode k = key.keysym.sym;
  const Uint16 mod = key.keysym.mod;
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  const bool numlock = (mod & KMOD_NUM) != 0;
  const auto ext = [&](int code) { keys_.push_back(ExtendedKey(code)); };
  if (k >= SDLK_F1 && k <= SDLK_F10) {
    const int n = static_cast<int>(k - SDLK_F1);
    // Alt wins over Ctrl, and Ctrl over Shift. The key's offset is added to the first code of the
    // group: Shift-F3 gives kShiftF1 + 2.
    ext((alt ? scan::kAltF1 : ctrl ? scan::kCtrlF1 : shift ? scan::kShiftF1 : scan::kF1) + n);
    return;
  }
  switch (k) {
    case SDLK_UP:
      return ext(scan::kUp);
    case SDLK_DOWN:
      return ext(scan::kDown);
    case SDLK_LEFT:
      return ext(ctrl ? scan::kCtrlLeft : scan::kLeft);
    case SDLK_RIGHT:
      return ext(ctrl ? scan::kCtrlRight : scan::kRight);
    case SDLK_HOME:
      return ext(ctrl ? scan::kCtrlHome : scan::kHome);
    case SDLK_END:
      return ext(ctrl ? scan::kCtrlEnd : scan::kEnd);
    case SDLK_PAGEUP:
      return ext(ctrl ? scan::kCtrlPgUp : scan::kPgUp);
    case SDLK_PAGEDOWN:
      return ext(ctrl ? scan::kCtrlPgDn : scan::kPgDn);
    case SDLK_INSERT:
      return ext(scan::kInsert);
    case SDLK_DELETE:
      return ext(scan::kDelete);
    case SDLK_ESCAPE:
      return keys_.push_back("\x1b");
    case SDLK_TAB:
      return shift ? ext(scan::kShiftTab) : keys_.push_back("\t");
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return ToggleFullScreen();  // Alt-Enter is the window's, not the program's
      return keys_.push_back(ctrl ? "\n" : "\r");
    case SDLK_BACKSPACE:
      return keys_.push_back("\b");
    default:
      break;
  }
  // With Num Lock on, the keypad types digits, which come in through OnText; queueing them here as
  // well would double them.
  if (!numlock) {
    switch (k) {
      case SDLK_KP_8:
        return ext(scan::kUp);
      case SDLK_KP_2:
        return ext(scan::kDown);
      case SDLK_KP_4:
        return ext(scan::kLeft);
      case SDLK_KP_6:
        return ext(scan::kRight);
      case SDLK_KP_7:
        return ext(scan::kHome);
      case SDLK_KP_1:
        return ext(scan::kEnd);
      case SDLK_KP_9:
        return ext(ctrl ? scan::kCtrlPgUp : scan::kPgUp);
      case SDLK_KP_3:
        return ext(ctrl ? scan::kCtrlPgDn : scan::kPgDn);
      case SDLK_KP_0:
        return ext(scan::kInsert);
      case SDLK_KP_PERIOD:
        return ext(scan::kDelete);
      default:
        break;
    }
  }
  if (k >= SDLK_a && k <= SDLK_z) {
    const char letter = static_cast<char>('A' + (k - SDLK_a));
    if (alt) return ext(scan::AltLetter(letter));
    // Ctrl with a letter gives control codes 1 to 26: Ctrl-C is 'C' - 'A' + 1 = 3.
    if (ctrl) return keys_.push_back(std::string(1, static_cast<char>(letter - 'A' + 1)));
  }
  // Everything else that types a character arrives as text input.
}

void SdlWindow::OnText(const char* utf8) {
  if ((sdl_->GetModState() & (KMOD_CTRL | KMOD_ALT)) != 0) return;  // handled as a key
  // Plain ASCII goes through; a few Latin-1 letters map onto their code-page-437 places.
  const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s != 0) {
    unsigned code = *s;
    int len = 1;
    // Joins a two-byte UTF-8 sequence: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9, which the table
    // turns into 0x82. Testing s[1] keeps the step from running past the terminator.
    if (code >= 0xC0 && code < 0xE0 && s[1] != 0) {
      code = ((code & 0x1F) << 6) | (s[1] & 0x3F);
      len = 2;
    } else if (code >= 0x80) {
      while (s[len] != 0 && (s[len] & 0xC0) == 0x80) ++len;
      // Longer sequences are skipped whole; 0 is neither printable ASCII nor in the table, so
      // nothing is queued for them.
      code = 0;
    }
    s += len;
    if (code >= 32 && code < 127) {
      keys_.push_back(std::string(1, static_cast<char>(code)));
      continue;
    }
    struct Latin {
      unsigned code;
      unsigned char cp437;
    };
    static const Latin kLatin[] = {{0xB0, 0xF8}, {0xE4, 0x84}, {0xF6, 0x94}, {0xFC, 0x81},
                                   {0xC4, 0x8E}, {0xD6, 0x99}, {0xDC, 0x9A}, {0xDF, 0xE1},
                                   {0xE9, 0x82}, {0xE8, 0x8A}, {0xE0, 0x85}, {0xF1, 0xA4}};
    for (const Latin& l : kLatin) {
      // A character without an entry here is dropped silently.
      if (l.code == code) keys_.push_back(std::string(1, static_cast<char>(l.cp437)));
    }
  }
}

void SdlWindow::OnMouse(int window_x, int window_y) {
  // Window points to renderer pixels (they differ on high-density screens), then to the plane.
  int ww = 1, wh = 1, rw = 1, rh = 1;
  sdl_->GetWindowSize(window_, &ww, &wh);
  sdl_->GetRendererOutputSize(renderer_, &rw, &rh);
  const double px = static_cast<double>(window_x) * rw / std::max(1, ww);
  const double py = static_cast<double>(window_y) * rh / std::max(1, wh);
  const SDL_Rect r = PictureRect();
  const int height = fb_ != nullptr ? fb_->Height() : 350;
  // Points on the black bars are clamped to the nearest edge. With the picture 1440 wide at x =
  // 240, renderer pixel 960 gives (960 - 240) * 640 / 1440 = 320.
  mouse_.x = std::clamp(static_cast<int>((px - r.x) * 640.0 / r.w), 0, 639);
  mouse_.y = std::clamp(static_cast<int>((py - r.y) * height / r.h), 0, height - 1);
}

// The reverse of OnMouse: from the plane to renderer pixels, then to window points.
void SdlWindow::WarpMouse(int x, int y) {
  int ww = 1, wh = 1, rw = 1, rh = 1;
  sdl_->GetWindowSize(window_, &ww, &wh);
  sdl_->GetRendererOutputSize(renderer_, &rw, &rh);
  const SDL_Rect r = PictureRect();
  const int height = fb_ != nullptr ? fb_->Height() : 350;
  x = std::clamp(x, 0, 639);
  y = std::clamp(y, 0, height - 1);
  // Aiming at the middle of the plane pixel makes up for rounding down. With the picture 1440 wide
  // at x = 240, column 1 lands on 243, which OnMouse reads as 1; without the half it would land on
  // 242 and read as 0.
  const double px = r.x + (x + 0.5) * r.w / 640.0;
  const double py = r.y + (y + 0.5) * r.h / height;
  sdl_->WarpMouseInWindow(window_, static_cast<int>(px * ww / std::max(1, rw)),
                          static_cast<int>(py * wh / std::max(1, rh)));
  // Stored at once, so TakeMouse gives the new place before any motion event arrives.
  mouse_.x = x;
  mouse_.y = y;
}

}  // namespace platform
