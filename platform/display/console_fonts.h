// The two screen fonts (8x14 for the 350-line rows, 8x8 for the 43-row and 200-line modes).
#pragma once

#include <string>

#include "platform/display/font.h"

namespace platform {

inline constexpr const char* kConsoleFontsDir = "/usr/share/consolefonts";

struct FontSettings {
  std::string font14;     // a PSF file for the 14-row font (used as it is), or "" for the default
  std::string font8;      // the same for the 8-row font
  std::string fonts_dir;  // where the default fonts are ("" = kConsoleFontsDir)
};

// The defaults are Debian's console-data cp865 fonts, which are in code-page-437 order but for
// three glyphs (0x9B cent, 0x9D yen, 0xAF right guillemet); those come from the cp850 font of
// the same height beside it (its 0xBD, 0xBE and 0xAF).
// On failure `error` names the missing file and the package that ships it.
bool LoadScreenFonts(const FontSettings& settings, Font& font14, Font& font8, std::string& error);

// A stand-in font of the given height for tests that need no real glyphs: blank space and NUL,
// and for every other code its bit pattern on the inner rows.
Font PlaceholderFont(int height);

}  // namespace platform
