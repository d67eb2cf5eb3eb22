#include "platform/display/console_fonts.h"

#include <filesystem>

namespace platform {
namespace {

bool LoadOne(const std::string& path, int height, Font& out, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    error = "font file " + path +
            " not found; it comes with the Debian package console-data (apt-get install "
            "console-data), or name another with FONT14=/FONT8= in PLATFORM.INI or --fonts DIR";
    return false;
  }
  auto font = Font::Load(path, error);
  if (!font) return false;
  if (font->Height() != height) {
    error = "font file " + path + " has " + std::to_string(font->Height()) +
            " pixel rows; the screen needs " + std::to_string(height);
    return false;
  }
  out = std::move(*font);
  return true;
}

bool LoadDefault(const std::string& dir, int height, Font& out, std::string& error) {
  const std::string size = "8x" + std::to_string(height);
  if (!LoadOne(dir + "/cp865-" + size + ".psf.gz", height, out, error)) return false;
  Font cp850;
  if (!LoadOne(dir + "/cp850-" + size + ".psf.gz", height, cp850, error)) return false;
  // Code page 437 has the cent sign, the yen sign and the right guillemet where 865 has o and O
  // with a stroke and the currency sign. Code page 850 keeps the guillemet at the same place
  // but has the cent and yen signs at 0xBD and 0xBE.
  out.TakeGlyph(0x9B, cp850, 0xBD);
  out.TakeGlyph(0x9D, cp850, 0xBE);
  out.TakeGlyph(0xAF, cp850, 0xAF);
  return true;
}

}  // namespace

bool LoadScreenFonts(const FontSettings& settings, Font& font14, Font& font8, std::string& error) {
  const std::string dir = settings.fonts_dir.empty() ? kConsoleFontsDir : settings.fonts_dir;
  const bool ok14 = settings.font14.empty() ? LoadDefault(dir, 14, font14, error)
                                            : LoadOne(settings.font14, 14, font14, error);
  if (!ok14) return false;
  return settings.font8.empty() ? LoadDefault(dir, 8, font8, error)
                                : LoadOne(settings.font8, 8, font8, error);
}

Font PlaceholderFont(int height) {
  std::vector<std::uint8_t> rows(256u * static_cast<std::size_t>(height), 0);
  for (int c = 1; c < 256; ++c) {
    if (c == ' ') continue;
    for (int j = 1; j + 1 < height; ++j) {
      rows[static_cast<std::size_t>(c * height + j)] = static_cast<std::uint8_t>(c);
    }
  }
  return Font::FromGlyphs(height, std::move(rows));
}

}  // namespace platform
