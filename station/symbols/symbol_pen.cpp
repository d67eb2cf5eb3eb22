/*
 * Draws lines, boxes, circles, fills and macros on the canvas while keeping a current point,
 * colour and turn angle. These live in a state object owned by the caller, so a later pen built on
 * the same state continues where this one stopped. Macros run on a copy of that state and come
 * back through Line, so they get the same checks as direct drawing. Non-finite shapes are not
 * drawn, and far-off lines, filled boxes and huge circles are cut down to the screen area first.
 */
#include "station/symbols/symbol_pen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/clip.h"
#include "station/symbols/macro.h"

namespace station {
namespace {

// Coordinates within this distance of the screen go to the canvas as they are (so ordinary
// drawing is exactly the canvas's own); beyond it lines are cut first.
constexpr double kNear = 4096;
// Circles with a radius above this are drawn only where they cross the screen.
constexpr double kBigRadius = 700;

// Test this before Far(): a NaN compares false with every limit and would pass there as near.
bool Finite(double a, double b) {
  return std::isfinite(a) && std::isfinite(b);
}

bool Far(double x, double y, double w, double h) {
  return x < -kNear || y < -kNear || x > w + kNear || y > h + kNear;
}

// Sends macro segments through the pen's own Line, which cuts far ones and moves the pen's point
// as it goes.
class PenSink : public MacroSink {
 public:
  explicit PenSink(SymbolPen& pen) : pen_(pen) {}
  void Segment(double x1, double y1, double x2, double y2, int colour) override {
    pen_.Line(x1, y1, x2, y2, colour);
  }

 private:
  SymbolPen& pen_;
};

}  // namespace

// Both arguments are kept by reference and must outlive the pen.
SymbolPen::SymbolPen(platform::Graphics& graphics, SymbolPenState& state)
    : graphics_(graphics), state_(state) {}

double SymbolPen::DefaultAspect() const {
  // The height to width ratio that makes a circle look round on a 4:3 screen: 640 by 480 gives 1,
  // 640 by 350 about 0.73.
  return 4.0 / 3.0 * graphics_.Buffer().Height() / graphics_.Buffer().Width();
}

void SymbolPen::MoveTo(double x, double y) {
  state_.x = x;
  state_.y = y;
  graphics_.MoveTo(x, y);
}

void SymbolPen::Dot(double x, double y, int colour) {
  state_.colour = colour;
  MoveTo(x, y);
  if (Finite(x, y)) graphics_.Pset(x, y, colour);
}

void SymbolPen::Line(double x1, double y1, double x2, double y2, int colour,
                     std::uint16_t pattern) {
  state_.colour = colour;
  // Clipping may shorten the segment in place, but the current point must end at the end the
  // caller asked for, even if that is off the screen.
  const double end_x = x2;
  const double end_y = y2;
  if (Finite(x1, y1) && Finite(x2, y2)) {
    const double w = graphics_.Buffer().Width();
    const double h = graphics_.Buffer().Height();
    bool visible = true;
    if (Far(x1, y1, w, h) || Far(x2, y2, w, h)) {
      visible = common::ClipSegment(x1, y1, x2, y2, {-2, -2, w + 1, h + 1});
    }
    if (visible) graphics_.Line(x1, y1, x2, y2, colour, pattern);
  }
  MoveTo(end_x, end_y);
}

void SymbolPen::Box(double x1, double y1, double x2, double y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x2, y1, x2, y2, colour);
  Line(x2, y2, x1, y2, colour);
  Line(x1, y2, x1, y1, colour);
  // The last side ends at the first corner; the pen is left at the second one, as FilledBox does.
  MoveTo(x2, y2);
}

void SymbolPen::FilledBox(double x1, double y1, double x2, double y2, int colour) {
  state_.colour = colour;
  if (Finite(x1, y1) && Finite(x2, y2)) {
    const double w = graphics_.Buffer().Width();
    const double h = graphics_.Buffer().Height();
    // Clamping keeps the visible part unchanged: on a 640 pixel wide screen a box from x = -5000
    // to 100 becomes -2 to 100.
    graphics_.FilledBox(std::clamp(x1, -2.0, w + 1), std::clamp(y1, -2.0, h + 1),
                        std::clamp(x2, -2.0, w + 1), std::clamp(y2, -2.0, h + 1), colour);
  }
  MoveTo(x2, y2);
}

void SymbolPen::Circle(double cx, double cy, double radius, int colour, double start, double end,
                       double aspect) {
  state_.colour = colour;
  if (Finite(cx, cy) && std::isfinite(radius) && std::isfinite(start) && std::isfinite(end)) {
    const double a = aspect < 0 ? DefaultAspect() : aspect;
    // The larger of the two radii decides. Partial arcs, with a start or end angle other than 0,
    // go to the canvas whatever their size.
    if (std::abs(radius) * std::max(1.0, a) > kBigRadius && start == 0 && end == 0) {
      BigCircle(cx, cy, std::abs(radius), colour, a);
    } else if (!Far(cx, cy, graphics_.Buffer().Width(), graphics_.Buffer().Height())) {
      graphics_.Circle(cx, cy, radius, colour, start, end, aspect);
    }
  }
  MoveTo(cx, cy);
}

// Only the arcs of a huge circle that lie on the screen are drawn, as short chords: the angles
// where the circle crosses the screen's edges split it into pieces that are wholly inside or
// wholly outside.
void SymbolPen::BigCircle(double cx, double cy, double radius, int colour, double aspect) {
  const double left = -2;
  const double top = -2;
  const double right = graphics_.Buffer().Width() + 1;
  const double bottom = graphics_.Buffer().Height() + 1;
  const double ry = radius * aspect;
  const double two_pi = 2 * std::numbers::pi;
  std::vector<double> cuts = {0, two_pi};
  // Brings an angle into one turn from 0, so that the sorted cuts follow each other round the
  // circle.
  auto add = [&](double t) {
    t = std::fmod(t, two_pi);
    if (t < 0) t += two_pi;
    cuts.push_back(t);
  };
  for (double edge_x : {left, right}) {
    const double c = (edge_x - cx) / radius;
    if (c >= -1 && c <= 1) {
      add(std::acos(c));
      add(-std::acos(c));
    }
  }
  if (ry > 0) {
    for (double edge_y : {top, bottom}) {
      // Screen y grows downward, so the sine is taken from cy - edge_y, matching at() below.
      const double s = (cy - edge_y) / ry;
      if (s >= -1 && s <= 1) {
        add(std::asin(s));
        add(std::numbers::pi - std::asin(s));
      }
    }
  }
  std::sort(cuts.begin(), cuts.end());
  auto at = [&](double t, double& px, double& py) {
    px = cx + radius * std::cos(t);
    py = cy - ry * std::sin(t);
  };
  // Chords are about 2 pixels long: a radius of 1000 gives a step of 0.002, so an arc of 0.5
  // radians takes about 250 of them.
  const double step = 2.0 / std::max(radius, ry);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double a = cuts[i];
    const double b = cuts[i + 1];
    if (b - a <= 0) continue;
    double mx = 0;
    double my = 0;
    at((a + b) / 2, mx, my);
    // No edge is crossed between two neighbouring cuts, so the midpoint speaks for the whole
    // piece.
    if (mx < left || mx > right || my < top || my > bottom) continue;
    // The cap bounds the work for enormous radii; the chords then grow longer than 2 pixels.
    const int pieces = static_cast<int>(std::min(20000.0, std::ceil((b - a) / step)));
    double px = 0;
    double py = 0;
    at(a, px, py);
    for (int k = 1; k <= pieces; ++k) {
      double qx = 0;
      double qy = 0;
      at(a + (b - a) * k / pieces, qx, qy);
      if (common::ClipSegment(px, py, qx, qy, {left, top, right, bottom})) {
        graphics_.Line(px, py, qx, qy, colour);
      }
      // Computed afresh, because clipping may have moved qx and qy away from the true point on the
      // circle.
      at(a + (b - a) * k / pieces, px, py);
    }
  }
}

void SymbolPen::Fill(double x, double y, int colour, int border) {
  state_.colour = colour;
  if (Finite(x, y)) graphics_.Paint(x, y, colour, border);
  MoveTo(x, y);
}

void SymbolPen::Macro(std::string_view macro) {
  MacroState m{state_.x, state_.y, state_.colour, state_.turn_deg};
  PenSink sink(*this);
  RunMacro(macro, m, sink);
  // Copied back because a colour change, a turn or a B or N move need not reach Line, which would
  // leave the pen's own values behind the macro's.
  state_.colour = m.colour;
  state_.turn_deg = m.turn_deg;
  MoveTo(m.x, m.y);
}

}  // namespace station
