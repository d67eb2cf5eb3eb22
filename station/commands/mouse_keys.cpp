/*
 * Turns a mouse reading into at most one key string. MouseToKey first moves the cursor if the
 * pointer moved, then looks for a button that has just gone down outside the time gap, and only
 * then asks ButtonKey for the key. The zoom_bar_ flag links the calls: a right press on the map
 * sets it, it freezes the cursor, and the next left press is read as a zoom factor and clears it.
 */
#include "station/commands/mouse_keys.h"

#include <cmath>

#include "platform/keyboard/keyboard.h"

namespace station::commands {
namespace {
constexpr int kLeft = 1;
constexpr int kRight = 2;
}  // namespace

double ZoomBarFactor(int x) {
  return std::pow(2.0, std::floor((x - 312) / 24.0));
}

std::string CommandMouse::MouseToKey(const platform::MouseState& mouse) {
  if (mouse.x != last_x_ || mouse.y != last_y_) FollowPointer(mouse);
  // A key on a button going down only, so a held button is one key.
  const int pressed = mouse.buttons & ~last_buttons_;
  // Saved before the gap test, so a press dropped by the gap is used up and holding the button
  // gives no late key.
  last_buttons_ = mouse.buttons;
  if ((pressed & (kLeft | kRight)) == 0) return {};
  const double now = clock_.SecondsSinceMidnight();
  // The absolute difference keeps keys working when the clock wraps at midnight: from 86399.9 to
  // 0.1 it is 86399.8, well over the gap.
  if (std::fabs(now - last_key_s_) < kMouseKeyGap_s) return {};
  last_key_s_ = now;
  return ButtonKey({mouse.x, mouse.y, pressed});
}

// The inverse of the map projection, so the cursor is drawn under the pointer.
void CommandMouse::FollowPointer(const platform::MouseState& mouse) {
  last_x_ = mouse.x;
  last_y_ = mouse.y;
  if (zoom_bar_) return;  // the cursor stays where the zoom bar was opened
  const double kx = view_.pixels_per_degree * view_.horizontal_factor;
  const double ky = view_.pixels_per_degree * view_.vertical_aspect;
  // Without a positive scale there is no projection to invert, and a zero would be divided by
  // below.
  if (kx <= 0 || ky <= 0) return;
  view_.cursor_longitude = view_.centre_longitude - (mouse.x - 320) / kx;
  view_.cursor_latitude = view_.centre_latitude - (mouse.y - view_.screen_centre_y) / ky;
  cursor_.CursorFollowsPointer(view_.cursor_latitude, view_.cursor_longitude);
}

std::string CommandMouse::ButtonKey(const platform::MouseState& mouse) {
  const ScreenState& screen = screen_.State().screen;
  const bool on_map = screen.display_name == "MAP" && !screen.text_mode;
  const std::string home = platform::ExtendedKey(platform::scan::kHome);
  // Tested first, so both buttons going down together count as the right one.
  if (mouse.buttons & kRight) {
    if (!on_map) return home;
    ShowZoomBar();
    return "c";
  }
  if (zoom_bar_) {
    zoom_bar_ = false;
    // A click at x = 361 gives floor(49 / 24) = 2, so the factor is 4 and a range of 64 becomes
    // 256.
    view_.range *= ZoomBarFactor(mouse.x);
    view_.cursor_latitude = saved_latitude_;
    view_.cursor_longitude = saved_longitude_;
    return home;
  }
  if (on_map && mouse.x < 104 && mouse.y < 42 * screen.vertical_scale) return "P";
  return "\r";
}

void CommandMouse::ShowZoomBar() {
  zoom_bar_ = true;
  saved_latitude_ = view_.cursor_latitude;
  saved_longitude_ = view_.cursor_longitude;
  const PixelRows& px = screen_.Px();
  const int row = MiddleRow();
  // Rows and columns count from 1 but pixels from 0: column 27 starts at pixel 208.
  const double top = px.h * (row - 1);
  const double left = (kZoomBarColumn - 1) * 8.0;
  screen_.Box(left - 2, top - 1, left + kZoomBarText.size() * 8.0 + 1, top + px.h, colour::kYellow);
  screen_.PrintAt(row, kZoomBarColumn, kZoomBarText, colour::kYellow);
}

}  // namespace station::commands
