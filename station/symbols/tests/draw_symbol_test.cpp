// DrawSymbol on a real canvas: the overlays, rotation, weather mode, range-dependent pictures,
// the area object's corridor and shapes far larger than the screen.
#include "station/symbols/draw_symbol.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/display/framebuffer.h"
#include "platform/display/graphics.h"
#include "station/symbols/glyphs.h"
#include "station/symbols/symbol_pen.h"

namespace station {
namespace {

class DrawSymbolTest : public ::testing::Test {
 protected:
  DrawSymbolTest() : graphics(fb) { LoadGlyphs(symbols); }

  void Draw(char s, double course = 0, int colour = 14, double x = 320, double y = 175,
            double speed = 0, double width = 0) {
    DrawSymbol(graphics, symbols, view, s, course, speed, x, y, colour, width);
  }
  int At(int x, int y) const { return fb.Get(0, x, y); }
  // Pixels of a colour in a square around (320, 175).
  int Count(int colour, int half = 40) const {
    int n = 0;
    for (int y = 175 - half; y <= 175 + half; ++y) {
      for (int x = 320 - half; x <= 320 + half; ++x) n += fb.Get(0, x, y) == colour;
    }
    return n;
  }
  int CountAll(int colour) const {
    int n = 0;
    for (auto p : fb.Page(0)) n += p == colour;
    return n;
  }
  // How far the pixels of a colour reach from (320, 175) upward and rightward.
  int ReachUp(int colour) const {
    for (int d = 40; d >= 0; --d) {
      for (int x = 280; x <= 360; ++x) {
        if (At(x, 175 - d) == colour) return d;
      }
    }
    return -1;
  }
  int ReachRight(int colour) const {
    for (int d = 40; d >= 0; --d) {
      for (int y = 135; y <= 215; ++y) {
        if (At(320 + d, y) == colour) return d;
      }
    }
    return -1;
  }

  platform::Framebuffer fb{350, 1};
  platform::Graphics graphics;
  SymbolState symbols;
  SymbolView view;
};

TEST_F(DrawSymbolTest, TurnAngleOfTheCourse) {
  EXPECT_EQ(SymbolTurnAngle(0), 0);
  EXPECT_EQ(SymbolTurnAngle(90), -90);
  EXPECT_EQ(SymbolTurnAngle(359.5), -360);
  EXPECT_EQ(SymbolTurnAngle(360), -360);
  EXPECT_EQ(SymbolTurnAngle(400), 0);
  EXPECT_EQ(SymbolTurnAngle(-10), 0);
  EXPECT_EQ(SymbolTurnAngle(NAN), 0);
}

TEST_F(DrawSymbolTest, AircraftTurnToTheCourse) {
  Draw('^', 0);
  const int nose_up = ReachUp(14);
  const int wing_right = ReachRight(14);
  graphics.Clear(0);
  Draw('^', 90);
  // Turned a quarter clockwise: the nose now points east, the wing north.
  EXPECT_NEAR(ReachRight(14), nose_up, 1);
  EXPECT_NEAR(ReachUp(14), wing_right, 1);
  // The turn is switched off again after the aircraft.
  EXPECT_EQ(symbols.pen.turn_deg, 0);
  // Course 400 draws as course 0.
  graphics.Clear(0);
  Draw('^', 0);
  const auto at_zero = fb.Page(0);
  graphics.Clear(0);
  Draw('^', 400);
  EXPECT_EQ(fb.Page(0), at_zero);
}

TEST_F(DrawSymbolTest, OverlaysWriteABoldBlackCharacter) {
  // "7": a filled box with black strokes inside it.
  Draw('7');
  EXPECT_EQ(At(316, 171), 14);  // the box's corners
  EXPECT_EQ(At(325, 178), 14);
  EXPECT_GT(Count(0, 4), 3);  // the digit, in black, over the box
  graphics.Clear(0);
  // "&": a diamond with a black G; "D" with weather off: a circle with a black D.
  Draw('&');
  EXPECT_EQ(At(320 - 8, 175), 14);
  EXPECT_EQ(At(320 - 1, 175 - 7), 14);
  EXPECT_GT(Count(0, 3), 3);
  graphics.Clear(0);
  Draw('D');
  EXPECT_EQ(At(325, 175), 14);  // the circle's rim
  EXPECT_GT(Count(0, 3), 3);
}

TEST_F(DrawSymbolTest, WeatherModeDrawsRainDrops) {
  view.weather_mode = true;
  Draw('D');
  EXPECT_EQ(At(314, 175), 14);  // the two drops, filled
  EXPECT_EQ(At(326, 175), 14);
  EXPECT_EQ(At(329, 179), 14);  // the drizzle tail of the right drop
  EXPECT_EQ(At(320, 175), 14);  // the pixel between them, not a letter
  // A letter outside the weather set draws only its pixel in the weather mode.
  graphics.Clear(0);
  Draw('A');
  EXPECT_EQ(Count(14), 1);
}

TEST_F(DrawSymbolTest, RangeDependentPictures) {
  view.view_range = 8;
  Draw('i');
  EXPECT_EQ(Count(14), 1);  // IOTA: only the pixel at range 8
  graphics.Clear(0);
  view.view_range = 16;
  Draw('i');
  EXPECT_GT(Count(14), 40);
  graphics.Clear(0);
  view.view_range = 64;
  Draw('m', 0, 14, 325, 180);
  EXPECT_EQ(Count(14), 1);  // milepost: only the pixel from range 64
  graphics.Clear(0);
  view.view_range = 32;
  Draw('m', 0, 14, 325, 180);
  EXPECT_EQ(At(328, 182), 14);  // the sign starts at the text-cell corner nearest the point
  EXPECT_GT(Count(14), 60);
}

TEST_F(DrawSymbolTest, EveryPictureStaysNearItsPoint) {
  // A fill that escapes an open outline paints the whole map; every picture (both sets) must
  // stay within 60 pixels of its point. The area object and the map-scaled marks are sized by
  // their arguments and the range, not by the picture.
  for (bool weather : {false, true}) {
    view.weather_mode = weather;
    for (int c = 33; c <= 125; ++c) {
      const char s = static_cast<char>(c);
      if (s == 'l' || s == 'c' || s == 'q' || s == '?') continue;
      graphics.Clear(0);
      Draw(s, 0, 14);
      EXPECT_EQ(CountAll(14), Count(14, 60)) << s << (weather ? " (weather)" : "");
      EXPECT_LT(CountAll(14), 2000) << s << (weather ? " (weather)" : "");
    }
  }
}

TEST_F(DrawSymbolTest, SymbolWithoutPictureIsOnePixel) {
  Draw('z', 0, 9);
  EXPECT_EQ(CountAll(9), 1);
  EXPECT_EQ(At(320, 175), 9);
}

TEST_F(DrawSymbolTest, AreaCorridorAlongAVerticalLine) {
  // Shape 1 (a line) in colour 4, second corner straight above: the side lines lie
  // width x 1.219 pixels to each side and are finite.
  Draw('l', 100, 41, 320, 200, 320, 10);
  EXPECT_EQ(At(320, 150), 4);
  int left = 0;
  int right = 0;
  for (int y = 100; y <= 200; ++y) {
    left += At(308, y) == 4;
    right += At(332, y) == 4;
  }
  EXPECT_GT(left, 30);  // dashed: about half of the pixels lit
  EXPECT_LT(left, 80);
  EXPECT_GT(right, 30);
  // A corridor of no length draws its two side points and nothing wild.
  graphics.Clear(0);
  Draw('l', 200, 41, 320, 200, 320, 10);
  EXPECT_LT(CountAll(4), 5);
}

TEST_F(DrawSymbolTest, AreaShapes) {
  // Shape 9: filled box from the corner to the point, colour 2.
  Draw('l', 150, 29, 340, 175, 300);
  EXPECT_EQ(At(320, 160), 2);
  graphics.Clear(0);
  // Shape 8: a filled triangle with its apex at the second corner.
  Draw('l', 150, 28, 340, 175, 320);
  EXPECT_EQ(At(320, 165), 2);
  EXPECT_EQ(At(305, 152), 0);
  graphics.Clear(0);
  // Shape 2 draws nothing but the point.
  Draw('l', 150, 22, 340, 175, 300);
  EXPECT_EQ(CountAll(2), 1);
}

TEST_F(DrawSymbolTest, HugeShapesAreCutToTheScreen) {
  // At range 1/32 the map-scaled marks are a million pixels across; they must still draw
  // (only the part on the screen) and return.
  view.view_range = 1.0 / 32;
  Draw('c');
  Draw('q');
  Draw('?');
  // A circle of radius 5000 whose rim passes the screen centre is drawn there and nowhere
  // near the middle of its disc.
  graphics.Clear(0);
  SymbolPen pen(graphics, symbols.pen);
  pen.Circle(320 - 5000, 175, 5000, 13);
  EXPECT_EQ(At(320, 175), 13);
  EXPECT_EQ(At(310, 175), 0);
  EXPECT_EQ(At(330, 175), 0);
  EXPECT_GT(CountAll(13), 300);  // the rim crosses the whole screen height
  // Lines with ends far off the screen keep their direction.
  graphics.Clear(0);
  pen.Line(-1e6, 175, 1e6, 175, 12);
  EXPECT_EQ(At(0, 175), 12);
  EXPECT_EQ(At(639, 175), 12);
}

}  // namespace
}  // namespace station
