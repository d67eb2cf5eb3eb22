/*
 * Draws one symbol by trying three sources in turn: a character written over a background shape, a
 * weather picture when that mode is on, then the general catalogue. One kit, holding the pen,
 * rounded position, colour and turn prefix, is shared by whichever source draws.
 */
#include "station/symbols/draw_symbol.h"

#include <cmath>

#include "common/number_text.h"
#include "station/symbols/glyphs.h"
#include "station/symbols/symbol_picture_kit.h"

namespace station {
namespace {

void Note(const SymbolView& view, const std::string& text) {
  if (view.activity) view.activity(text);
}

// Digits on a filled box, letters on a circle, the gateway's G on a diamond. Returns the glyph
// to write, or -1 when the symbol has no overlay.
int DrawOverlay(picture::Kit& kit, char symbol) {
  // Weather mode skips this range because letters such as D and G have weather pictures; digits
  // and '&' keep their overlay. 'A' (65) gives glyph 11, 'J' (74) gives 20.
  if (symbol >= 'A' && symbol <= 'J' && !kit.view.weather_mode) {
    kit.Ratio(0, 0, 5, 0.75 / kit.view.vertical_aspect);
    return symbol - 54;
  }
  if (symbol >= '0' && symbol <= '9') {
    kit.FilledBox(-4, -4, 5, 3);
    return symbol - '0';
  }
  if (symbol == '&') {
    kit.Dot(0, 0);
    kit.Draw("bl8m+7,-7m+7,7m-7,7m-7,-7br8");
    return kGlyphLetterA + ('G' - 'A');
  }
  // Zero is the glyph for '0', so "none" has to be negative.
  return -1;
}

}  // namespace

int SymbolTurnAngle(double course) {
  if (!std::isfinite(course)) return 0;
  // Rounds down: 90.5 gives -91, while 361 gives -361 and so falls back to 0.
  const double a = std::floor(-course);
  if (a > 0 || a < -360) return 0;
  return static_cast<int>(a);
}

void DrawSymbol(platform::Graphics& graphics, SymbolState& symbols, const SymbolView& view,
                char symbol, double course, double speed, double x, double y, int colour,
                double width) {
  Note(view, std::string("DrawSymbol=") + symbol + "  CSE,SPD=" + common::FormatNumber(course) +
                 "," + common::FormatNumber(speed));
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  SymbolPen pen(graphics, symbols.pen);
  picture::Kit kit{pen,
                   symbols,
                   view,
                   std::round(x),
                   std::round(y),
                   colour,
                   "TA" + common::FormatNumber(SymbolTurnAngle(course))};

  const int glyph = DrawOverlay(kit, symbol);
  if (glyph >= 0) {
    kit.Fill(0, -1);
    // Writing the glyph twice, one step apart, thickens its strokes.
    kit.At(1, 0);
    kit.Draw(kit.Glyph(glyph));
    kit.At(0, 0);
    kit.Draw(kit.Glyph(glyph));
  } else if (view.weather_mode && kWeatherModeSymbols.find(symbol) != std::string_view::npos) {
    kit.Dot(0, 0);
    picture::DrawWeatherPicture(kit, symbol);
  } else {
    picture::DrawCataloguePicture(kit, symbol, course, speed, width);
  }
  Note(view, "Finished Draw Symbol");
}

}  // namespace station
