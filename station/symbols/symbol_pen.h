// The drawing surface of the symbol pictures: the canvas primitives plus the macro language,
// with the pen's colour, turn angle and current point kept in SymbolPenState.
//
// Every primitive leaves the current point where the classic graphics statements leave it: a
// dot or a line at its end, a box at its second corner, a circle at its centre, a fill at
// the point it started from. Pictures rely on that ("macros run from the point each leaves").
//
// Shapes far larger than the screen (map-scaled marks at fine ranges, big area circles,
// storm radii) are cut to the screen here before they reach the canvas, so no primitive walks
// millions of points off screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/display/graphics.h"
#include "station/symbols/symbols_state.h"

namespace station {

class SymbolPen {
 public:
  SymbolPen(platform::Graphics& graphics, SymbolPenState& state);

  void Dot(double x, double y, int colour);
  void Line(double x1, double y1, double x2, double y2, int colour, std::uint16_t pattern = 0xFFFF);
  void Box(double x1, double y1, double x2, double y2, int colour);
  void FilledBox(double x1, double y1, double x2, double y2, int colour);
  // Circle or arc (angles in radians counter-clockwise from east; start == end == 0 is the
  // whole circle). aspect < 0 is the screen's default vertical ratio.
  void Circle(double cx, double cy, double radius, int colour, double start = 0, double end = 0,
              double aspect = -1);
  // Flood fill up to pixels of `border`; the canvas fill is iterative.
  void Fill(double x, double y, int colour, int border);
  void Fill(double x, double y, int colour) { Fill(x, y, colour, colour); }
  void Macro(std::string_view macro);
  void MoveTo(double x, double y);

  double X() const { return state_.x; }
  double Y() const { return state_.y; }
  int Colour() const { return state_.colour; }
  platform::Graphics& Canvas() { return graphics_; }
  int ScreenHeight() const { return graphics_.Buffer().Height(); }
  // The default vertical ratio of circles: 4/3 x height / width.
  double DefaultAspect() const;

 private:
  void BigCircle(double cx, double cy, double radius, int colour, double aspect);

  platform::Graphics& graphics_;
  SymbolPenState& state_;
};

}  // namespace station
