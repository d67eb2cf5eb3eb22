/*
 * Clears the screen, draws each symbol at a position computed from its code alone, and frames the
 * chart last.
 */
#include "station/symbols/symbol_chart.h"

namespace station {

double SymbolChartX(int code) {
  // Twelve columns 50 pixels apart: code 33 gives 150 + 35 = 185, and code 42 wraps round to 35.
  return ((50 * code - 1500) % 600) + 35;
}

double SymbolChartY(int code, double vertical_aspect) {
  return (14 + 3 * code - 90) * vertical_aspect;
}

void DrawSymbolChart(platform::Graphics& graphics, platform::TextGrid& text, SymbolState& symbols,
                     const SymbolView& view) {
  graphics.Clear(0);
  text.ClearText();
  text.SetColour(15, 0);
  text.PrintAt(1, 1, "ASCII ORDER OF ");
  text.PrintAt(2, 1, "KOVA  SYMBOLS: ");
  for (int code = 33; code <= 125; ++code) {
    DrawSymbol(graphics, symbols, view, static_cast<char>(code), 0, 0, SymbolChartX(code),
               SymbolChartY(code, view.vertical_aspect), 14);
  }
  graphics.Box(0, 0, 639, 334 * view.vertical_aspect, 15);
}

}  // namespace station
