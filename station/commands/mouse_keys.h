// The mouse as keys: the cursor follows the pointer, the right button opens the zoom bar on
// the map (Home elsewhere), the left button is ENTER, a zoom factor on the bar, or "P" in the
// map's top-left corner. Mouse keys closer than 0.2 s together count once.
#pragma once

#include <string>

#include "platform/clock/clock.h"
#include "station/core/links/command_links.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/maps/map_view.h"

namespace station::commands {

inline constexpr std::string_view kZoomBarText = "ZOOM .1 .2 .5  1  2  4  8  16";
inline constexpr int kZoomBarColumn = 27;  // the "  1" entry starts at pixel 312
inline constexpr double kMouseKeyGap_s = 0.2;

// The range factor of a click at pixel x on the zoom bar: 2 to the whole part of (x-312)/24.
double ZoomBarFactor(int x);

class CommandMouse final : public MouseKeys {
 public:
  CommandMouse(Screen& screen, platform::Clock& clock, MapView& view, CursorCommands& cursor)
      : screen_(screen), clock_(clock), view_(view), cursor_(cursor) {}
  std::string MouseToKey(const platform::MouseState& mouse) override;
  bool ZoomBarShown() const { return zoom_bar_; }

 private:
  void FollowPointer(const platform::MouseState& mouse);
  std::string ButtonKey(const platform::MouseState& mouse);
  void ShowZoomBar();
  int MiddleRow() const { return (screen_.Rows() + 1) / 2; }

  Screen& screen_;
  platform::Clock& clock_;
  MapView& view_;
  CursorCommands& cursor_;
  int last_x_ = -1;
  int last_y_ = -1;
  int last_buttons_ = 0;
  double last_key_s_ = -1000;
  bool zoom_bar_ = false;
  double saved_latitude_ = 0;
  double saved_longitude_ = 0;
};

}  // namespace station::commands
