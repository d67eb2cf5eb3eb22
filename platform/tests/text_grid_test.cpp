// Text on the graphics plane with the real console-data fonts (skipped when they are missing).
#include "platform/display/text_grid.h"

#include <gtest/gtest.h>

#include "platform/display/console_fonts.h"

namespace platform {
namespace {

class TextGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!LoadScreenFonts({}, font14_, font8_, error)) GTEST_SKIP() << error;
  }

  // True when the 8-wide cell at (x0, y0) shows `glyph` (rows tall) in fg on bg.
  static bool CellShows(const Framebuffer& fb, int x0, int y0, const std::uint8_t* glyph, int rows,
                        int fg, int bg) {
    for (int j = 0; j < rows; ++j) {
      for (int i = 0; i < 8; ++i) {
        const int want = (glyph[j] & (0x80 >> i)) ? fg : bg;
        if (fb.Get(0, x0 + i, y0 + j) != want) return false;
      }
    }
    return true;
  }

  Font font14_, font8_;
};

TEST_F(TextGridTest, RowsOf14PixelsIn25RowsAnd8PixelsIn43Rows) {
  Framebuffer fb(350, 1);
  Graphics g(fb);
  TextGrid text(g, font14_, font8_);
  EXPECT_EQ(text.RowHeight(), 14);
  text.SetColour(14, 1);
  text.PrintAt(2, 3, "A");
  // Row 2 starts at y 14, column 3 at x 16; the cell is filled with the background too.
  EXPECT_TRUE(CellShows(fb, 16, 14, font14_.Glyph('A'), 14, 14, 1));
  EXPECT_EQ(fb.Get(0, 16, 13), 0);
  EXPECT_EQ(fb.Get(0, 24, 14), 0);

  text.SetRows(43, 8);
  EXPECT_EQ(text.Rows(), 43);
  text.SetColour(15, 0);
  text.PrintAt(43, 80, "Z");
  EXPECT_TRUE(CellShows(fb, 632, 336, font8_.Glyph('Z'), 8, 15, 0));
  EXPECT_EQ(text.RowText(43).back(), 'Z');
}

TEST_F(TextGridTest, WrapsAtColumn80AndNeverDrawsBelowTheGrid) {
  Framebuffer fb(350, 1);
  Graphics g(fb);
  TextGrid text(g, font14_, font8_);
  text.SetColour(7, 4);
  text.PrintAt(24, 79, "abcd");
  EXPECT_EQ(text.RowText(24).substr(78), "ab");
  EXPECT_EQ(text.RowText(25).substr(0, 2), "cd");
  EXPECT_EQ(text.Row(), 25);
  EXPECT_EQ(text.Column(), 3);
  text.PrintAt(25, 80, "xyz");  // "x" fits; the rest would be below the last row
  EXPECT_EQ(text.RowText(25).back(), 'x');
  for (int y = 350 - 1; y >= 25 * 14; --y) EXPECT_EQ(fb.Get(0, 0, y), 0);
  EXPECT_EQ(text.RowText(0), std::string(80, ' '));
  EXPECT_EQ(text.RowText(26), std::string(80, ' '));
}

TEST_F(TextGridTest, TheThreeCodePage437GlyphsComeFromCp850) {
  // 0x9B, 0x9D, 0xAF are cent, yen and right guillemet in 437 but o-slash, O-slash and the
  // currency sign in 865; the patched font must differ from the plain cp865 one there and
  // nowhere else.
  std::string error;
  auto cp865 = Font::Load(std::string(kConsoleFontsDir) + "/cp865-8x14.psf.gz", error);
  auto cp850 = Font::Load(std::string(kConsoleFontsDir) + "/cp850-8x14.psf.gz", error);
  ASSERT_TRUE(cp865 && cp850) << error;
  for (int c = 0; c < 256; ++c) {
    const bool same = std::equal(font14_.Glyph(static_cast<unsigned char>(c)),
                                 font14_.Glyph(static_cast<unsigned char>(c)) + 14,
                                 cp865->Glyph(static_cast<unsigned char>(c)));
    EXPECT_EQ(same, c != 0x9B && c != 0x9D && c != 0xAF) << c;
  }
  EXPECT_TRUE(std::equal(font14_.Glyph(0x9B), font14_.Glyph(0x9B) + 14, cp850->Glyph(0xBD)));
  EXPECT_TRUE(std::equal(font14_.Glyph(0x9D), font14_.Glyph(0x9D) + 14, cp850->Glyph(0xBE)));
  EXPECT_TRUE(std::equal(font14_.Glyph(0xAF), font14_.Glyph(0xAF) + 14, cp850->Glyph(0xAF)));
}

TEST(Fonts, MissingFontNamesTheFileAndThePackage) {
  Font a, b;
  std::string error;
  FontSettings settings;
  settings.fonts_dir = "/nonexistent-fonts";
  EXPECT_FALSE(LoadScreenFonts(settings, a, b, error));
  EXPECT_NE(error.find("/nonexistent-fonts/cp865-8x14.psf.gz"), std::string::npos) << error;
  EXPECT_NE(error.find("console-data"), std::string::npos) << error;
}

TEST(Fonts, NotAFontIsAnErrorNotACrash) {
  const std::string path = ::testing::TempDir() + "/kova_not_a_font.psf";
  for (const std::string& content : {std::string("\x36\x04\x00\x0e", 4) + "short",
                                     std::string("hello world, not a font"), std::string()}) {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
    std::string error;
    EXPECT_FALSE(Font::Load(path, error));
    EXPECT_NE(error.find(path), std::string::npos);
  }
}

}  // namespace
}  // namespace platform
