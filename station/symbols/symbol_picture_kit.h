// Internal to the symbol drawing: a pen bound to the symbol's position, so the pictures read
// as offsets from it, the way they are drawn up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "station/symbols/draw_symbol.h"
#include "station/symbols/symbol_pen.h"

namespace station::picture {

struct Kit {
  SymbolPen& pen;
  const SymbolState& symbols;
  const SymbolView& view;
  double x;
  double y;
  int colour;
  std::string rotation;  // "TA" and the turn angle

  void Dot(double dx, double dy, int c) { pen.Dot(x + dx, y + dy, c); }
  void Dot(double dx, double dy) { Dot(dx, dy, colour); }
  void At(double dx, double dy) { pen.MoveTo(x + dx, y + dy); }
  void Draw(std::string_view macro) { pen.Macro(macro); }
  void Fill(double dx, double dy, int c, int border) { pen.Fill(x + dx, y + dy, c, border); }
  void Fill(double dx, double dy, int c) { Fill(dx, dy, c, c); }
  void Fill(double dx, double dy) { Fill(dx, dy, colour, colour); }
  void Circle(double dx, double dy, double r, int c) { pen.Circle(x + dx, y + dy, r, c); }
  void Circle(double dx, double dy, double r) { Circle(dx, dy, r, colour); }
  void Ratio(double dx, double dy, double r, double aspect, int c) {
    pen.Circle(x + dx, y + dy, r, c, 0, 0, aspect);
  }
  void Ratio(double dx, double dy, double r, double aspect) { Ratio(dx, dy, r, aspect, colour); }
  // Arcs draw in the pen's current colour, as a drawing continues in it.
  void Arc(double dx, double dy, double r, double start, double end) {
    pen.Circle(x + dx, y + dy, r, pen.Colour(), start, end);
  }
  void Arc(double dx, double dy, double r, double start, double end, int c) {
    pen.Circle(x + dx, y + dy, r, c, start, end);
  }
  void Line(double x1, double y1, double x2, double y2, int c) {
    pen.Line(x + x1, y + y1, x + x2, y + y2, c);
  }
  void Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, pen.Colour()); }
  void Box(double x1, double y1, double x2, double y2) {
    pen.Box(x + x1, y + y1, x + x2, y + y2, colour);
  }
  void FilledBox(double x1, double y1, double x2, double y2, int c) {
    pen.FilledBox(x + x1, y + y1, x + x2, y + y2, c);
  }
  void FilledBox(double x1, double y1, double x2, double y2) { FilledBox(x1, y1, x2, y2, colour); }
  std::string_view Glyph(int index) const {
    return symbols.glyphs[static_cast<std::size_t>(index)];
  }
};

// The catalogue picture of a symbol (weather mode off, or outside the weather set), drawn after
// the pixel at the symbol's position has been set.
void DrawCataloguePicture(Kit& kit, char symbol, double course, double speed, double width);
// The weather-mode picture of one of kWeatherModeSymbols.
void DrawWeatherPicture(Kit& kit, char symbol);
// The lightning bolt that "T" and the weather-mode "J" end with.
void DrawLightningBolt(Kit& kit);

}  // namespace station::picture
