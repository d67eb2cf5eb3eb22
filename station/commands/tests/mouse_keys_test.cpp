// The mouse as keys: the cursor under the pointer, the buttons, the zoom bar and the 0.2 s
// gap between mouse keys.
#include "station/commands/mouse_keys.h"

#include <gtest/gtest.h>

#include "platform/keyboard/keyboard.h"
#include "station/core/links/testing/quiet_cursor.h"
#include "station/core/screen/testing/fake_platform.h"

namespace station::commands {
namespace {

class PointerLog final : public testing::QuietCursor {
 public:
  void CursorFollowsPointer(double lat, double lon) override {
    ++moves;
    latitude = lat;
    longitude = lon;
  }
  int moves = 0;
  double latitude = 0, longitude = 0;
};

struct MouseRig {
  testing::FakePlatform platform;
  Settings settings;
  ScreenState screen_state;
  LoopState loop;
  Screen screen{platform, {settings, screen_state, loop}};
  MapView view;
  PointerLog cursor;
  CommandMouse mouse{screen, *platform.clock, view, cursor};
  const std::string home = platform::ExtendedKey(platform::scan::kHome);

  MouseRig() {
    screen_state.display_name = "MAP";
    view.centre_latitude = 39;
    view.centre_longitude = 77;
    view.range = 64;
    view.pixels_per_degree = 100;
    view.horizontal_factor = 1;
    view.vertical_aspect = 1;
  }
  std::string At(int x, int y, int buttons, double after_s = 1) {
    platform.fake_clock->now_s += after_s;
    return mouse.MouseToKey({x, y, buttons});
  }
};

TEST(MouseKeys, TheCursorFollowsThePointerThroughTheProjection) {
  MouseRig rig;
  EXPECT_EQ(rig.At(420, 125, 0), "");
  EXPECT_EQ(rig.cursor.moves, 1);
  EXPECT_DOUBLE_EQ(rig.cursor.longitude, 76);  // 100 pixels east: one degree less west
  EXPECT_DOUBLE_EQ(rig.cursor.latitude, 39.5);
  EXPECT_EQ(rig.At(420, 125, 0), "");  // not moved: nothing to follow
  EXPECT_EQ(rig.cursor.moves, 1);
}

TEST(MouseKeys, ButtonsAndTheGapBetweenMouseKeys) {
  MouseRig rig;
  EXPECT_EQ(rig.At(300, 200, 1), "\r");
  EXPECT_EQ(rig.At(300, 200, 0, 0.05), "");
  EXPECT_EQ(rig.At(300, 200, 1, 0.05), "");  // a second click within 0.2 s is dropped
  EXPECT_EQ(rig.At(300, 200, 1), "");        // still held: no key
  EXPECT_EQ(rig.At(300, 200, 0), "");
  EXPECT_EQ(rig.At(50, 30, 1), "P");  // the map's top-left corner
  EXPECT_EQ(rig.At(50, 30, 0), "");
  rig.screen_state.display_name = "POSITS";
  EXPECT_EQ(rig.At(50, 30, 1), "\r");
  EXPECT_EQ(rig.At(50, 30, 0), "");
  EXPECT_EQ(rig.At(50, 30, 2), rig.home);  // the right button off the map
}

TEST(MouseKeys, TheZoomBarMultipliesTheRangeAndKeepsTheCursor) {
  MouseRig rig;
  rig.At(320, 175, 0);
  const double lat = rig.view.cursor_latitude, lon = rig.view.cursor_longitude;
  EXPECT_EQ(rig.At(320, 175, 2), "c");
  EXPECT_TRUE(rig.mouse.ZoomBarShown());
  const int row = (rig.screen.Rows() + 1) / 2;
  EXPECT_NE(rig.platform.text->RowText(row).find(kZoomBarText), std::string::npos);
  rig.At(361, 175, 0);  // over "4": the cursor stays where the bar opened
  EXPECT_EQ(rig.At(361, 175, 1), rig.home);
  EXPECT_FALSE(rig.mouse.ZoomBarShown());
  EXPECT_DOUBLE_EQ(rig.view.range, 256);
  EXPECT_DOUBLE_EQ(rig.view.cursor_latitude, lat);
  EXPECT_DOUBLE_EQ(rig.view.cursor_longitude, lon);
}

TEST(MouseKeys, ZoomBarFactors) {
  const std::pair<int, double> cases[] = {{240, 0.125}, {264, 0.25}, {288, 0.5}, {311, 0.5},
                                          {312, 1},     {335, 1},    {336, 2},   {360, 4},
                                          {384, 8},     {408, 16}};
  for (const auto& [x, factor] : cases) EXPECT_DOUBLE_EQ(ZoomBarFactor(x), factor) << x;
}

}  // namespace
}  // namespace station::commands
