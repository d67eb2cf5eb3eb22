// The symbol chart: every symbol from code 33 to 125 in yellow, in ASCII order, in the weather
// mode or not as the view says.
#pragma once

#include "platform/display/graphics.h"
#include "platform/display/text_grid.h"
#include "station/symbols/draw_symbol.h"
#include "station/symbols/symbols_state.h"

namespace station {

// Pixel position of symbol code c on the chart.
double SymbolChartX(int code);
double SymbolChartY(int code, double vertical_aspect);

// Clears the graphics and the text, writes the two title rows and draws the chart.
void DrawSymbolChart(platform::Graphics& graphics, platform::TextGrid& text, SymbolState& symbols,
                     const SymbolView& view);

}  // namespace station
