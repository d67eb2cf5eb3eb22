// The drawing-macro language every symbol picture is written in: moves U D L R E F G H with a
// count, M to an absolute point or by an offset, the B (move only) and N (draw and come back)
// prefixes, C for the colour and TA for a turn angle. Letters in either case, blanks skipped.
//
//   "bm-3,-2er3fd3gl3hu2"   jump 3 left 2 up, then draw a zero
//
// The interpreter knows nothing of pixels: it hands every drawn segment to a sink, so the
// same code drives the screen and the tests.
#pragma once

#include <string_view>

namespace station {

// What the interpreter carries from one command to the next, and from one macro to the next
// (the turn angle and the colour stay until a macro changes them).
struct MacroState {
  double x = 0;
  double y = 0;
  int colour = 15;
  int turn_deg = 0;  // counter-clockwise, applied to every relative move
};

class MacroSink {
 public:
  virtual ~MacroSink() = default;
  virtual void Segment(double x1, double y1, double x2, double y2, int colour) = 0;
};

// Runs one macro from `state`, leaving the current point, colour and turn angle in it.
// Characters that are no command are skipped: a macro is never an error.
void RunMacro(std::string_view macro, MacroState& state, MacroSink& sink);

}  // namespace station
