// The symbol charts (normal and weather mode) against their golden images. Set
// KOVA_UPDATE_GOLDEN=1 to rewrite the images after a deliberate change (and look at them).
#include "station/symbols/symbol_chart.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/display/console_fonts.h"
#include "platform/display/framebuffer.h"
#include "platform/display/graphics.h"
#include "platform/display/png_image.h"
#include "platform/display/text_grid.h"
#include "station/symbols/glyphs.h"

namespace station {
namespace {

// Without KOVA_SOURCE_DIR the path is relative, so the tests then have to run from the source root
// to find the images.
std::string DataPath(const std::string& name) {
  const char* src = std::getenv("KOVA_SOURCE_DIR");
  return std::string(src ? src : ".") + "/station/symbols/tests/data/" + name;
}

class SymbolChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(platform::LoadScreenFonts({}, font14, font8, error)) << error;
    LoadGlyphs(symbols);
  }

  // Reads the golden back even after rewriting it, so an update run also checks that the image
  // survives writing and reading. A failed ASSERT in here leaves only this helper, not the calling
  // test, so call it last.
  void CompareWithGolden(const std::string& name) {
    const std::string path = DataPath(name);
    std::string error;
    if (std::getenv("KOVA_UPDATE_GOLDEN")) {
      ASSERT_TRUE(platform::WritePagePng(path, fb, 0, error)) << error;
    }
    const auto golden = platform::ReadPng(path, error);
    ASSERT_TRUE(golden) << error;
    // Equal sizes are required first because the loop reads both images at the framebuffer's
    // coordinates.
    ASSERT_EQ(golden->width, fb.Width());
    ASSERT_EQ(golden->height, fb.Height());
    int differ = 0;
    for (int y = 0; y < fb.Height(); ++y) {
      for (int x = 0; x < fb.Width(); ++x) differ += golden->ColourAt(x, y) != fb.Get(0, x, y);
    }
    EXPECT_EQ(differ, 0) << name << ": pixels differ from the golden image";
  }

  // graphics is built from fb, and members are built in the order declared, so fb has to stay
  // above it.
  platform::Framebuffer fb{350, 1};
  platform::Graphics graphics{fb};
  platform::Font font14;
  platform::Font font8;
  SymbolState symbols;
};

TEST_F(SymbolChartTest, ChartPositions) {
  // From 33 to 125 is 92 codes, or 7 rows of 12 and 8 over, which puts 125 eight columns to the
  // right: 185 + 8 x 50 = 585. Down the chart, 23 + 92 x 3 = 299.
  EXPECT_EQ(SymbolChartX(33), 185);
  EXPECT_EQ(SymbolChartX(45), 185);  // twelve symbols to a row of the staircase
  EXPECT_EQ(SymbolChartX(125), 585);
  EXPECT_EQ(SymbolChartY(33, 1), 23);
  EXPECT_EQ(SymbolChartY(125, 1), 299);
  // The scale applies to the whole y, its top margin included.
  EXPECT_NEAR(SymbolChartY(125, 4.0 / 7), 299 * 4.0 / 7, 1e-9);
}

TEST_F(SymbolChartTest, ChartMatchesGolden) {
  platform::TextGrid text(graphics, font14, font8);
  SymbolView view;
  view.view_range = 8;
  DrawSymbolChart(graphics, text, symbols, view);
  EXPECT_EQ(text.RowText(1).substr(0, 15), "ASCII ORDER OF ");
  EXPECT_EQ(text.RowText(2).substr(0, 15), "KOVA  SYMBOLS: ");
  CompareWithGolden("symbol_chart.png");
}

TEST_F(SymbolChartTest, WeatherChartMatchesGolden) {
  platform::TextGrid text(graphics, font14, font8);
  SymbolView view;
  view.view_range = 8;
  view.weather_mode = true;
  DrawSymbolChart(graphics, text, symbols, view);
  CompareWithGolden("symbol_chart_weather.png");
}

}  // namespace
}  // namespace station
