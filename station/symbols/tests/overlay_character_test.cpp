// The overlay characters of the alternate table written over a symbol: every letter and digit
// leaves a bold black character on the symbol and stays within it.
#include "station/symbols/overlay_character.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/display/framebuffer.h"
#include "platform/display/graphics.h"
#include "station/symbols/draw_symbol.h"
#include "station/symbols/glyphs.h"

namespace station {
namespace {

class OverlayCharacterTest : public ::testing::Test {
 protected:
  OverlayCharacterTest() : graphics(fb) { LoadGlyphs(symbols); }

  // Black pixels within `half` of (320, 175).
  int Black(int half) const {
    int n = 0;
    for (int y = 175 - half; y <= 175 + half; ++y) {
      for (int x = 320 - half; x <= 320 + half; ++x) n += fb.Get(0, x, y) == 0;
    }
    return n;
  }

  platform::Framebuffer fb{350, 1};
  platform::Graphics graphics;
  SymbolState symbols;
};

TEST_F(OverlayCharacterTest, EveryCharacterIsBoldBlackAndSmall) {
  const std::string characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (char c : characters) {
    graphics.Clear(14);
    DrawOverlayCharacter(graphics, symbols, c, 320, 175);
    EXPECT_GE(Black(5), 6) << c;          // a character, drawn twice one pixel apart
    EXPECT_EQ(Black(12), Black(5)) << c;  // nothing beyond the symbol's size
  }
}

TEST_F(OverlayCharacterTest, OnlyLettersAndDigitsAreOverlays) {
  for (char c : std::string("/\\a&* ")) {
    EXPECT_FALSE(IsOverlayCharacter(c)) << c;
    graphics.Clear(14);
    DrawOverlayCharacter(graphics, symbols, c, 320, 175);
    EXPECT_EQ(Black(12), 0) << c;
  }
  EXPECT_TRUE(IsOverlayCharacter('D'));
  EXPECT_TRUE(IsOverlayCharacter('7'));
}

TEST_F(OverlayCharacterTest, WrittenOverTheSymbol) {
  // A digipeater star in green with the overlay "S": black strokes inside the star.
  graphics.Clear(0);
  SymbolView view;
  DrawSymbol(graphics, symbols, view, '#', 0, 0, 320, 175, 14);
  const int before = Black(3);
  DrawOverlayCharacter(graphics, symbols, 'S', 320, 175);
  EXPECT_GT(Black(3), before);
}

}  // namespace
}  // namespace station
