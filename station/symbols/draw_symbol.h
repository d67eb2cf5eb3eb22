// DrawSymbol: one symbol character drawn at a pixel in a colour, optionally turned to a course.
//
//   DrawSymbol(graphics, symbols, view, '>', 90, 30, 320, 175, 15);   // a white car
//
// Course is in degrees (0 north, clockwise); only the aircraft turn with it. Speed and width
// are read only by the Area object "l", whose second corner is (speed, course) as pixel x, y
// and whose colour argument carries shape + 10 x colour.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/display/graphics.h"
#include "station/symbols/symbols_state.h"

namespace station {

// What the drawing reads from the station besides its arguments.
struct SymbolView {
  bool weather_mode = false;   // "| WX ": twelve characters draw as weather pictures
  double view_range = 8;       // the map's range (the scaled marks, IOTA and milepost)
  double vertical_aspect = 1;  // 1 in the 350-line modes, 4/7 in the 200-line modes
  // Receives the activity texts the error report shows; may be empty.
  std::function<void(const std::string&)> activity;
};

// The characters that draw as weather pictures while the weather mode is on.
inline constexpr std::string_view kWeatherModeSymbols = "TD*IGJHESBF\"";

void DrawSymbol(platform::Graphics& graphics, SymbolState& symbols, const SymbolView& view,
                char symbol, double course, double speed, double x, double y, int colour,
                double width = 0);

// The turn angle of the rotation prefix: INT(-course), 0 when it falls outside -360..0.
int SymbolTurnAngle(double course);

}  // namespace station
