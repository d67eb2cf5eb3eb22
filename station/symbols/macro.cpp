/*
 * Runs a drawing macro in one pass from left to right: a reader yields command letters and
 * numbers, and the main loop turns moves into segments for the sink. Point, colour and turn angle
 * live in the caller's state and carry over into the next macro, while the B and N prefixes are
 * local to one run and are used up by the next move. Relative moves are rotated before they are
 * drawn; absolute ones are not.
 */
#include "station/symbols/macro.h"

#include <cctype>
#include <cmath>
#include <numbers>

namespace station {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }
  // Call only after AtEnd() has returned false: the position is not checked here before the
  // character is read.
  char NextLetter() {
    SkipBlanks();
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])));
  }
  bool PeekLetter(char upper) {
    SkipBlanks();
    return pos_ < text_.size() && std::toupper(static_cast<unsigned char>(text_[pos_])) == upper;
  }
  void Skip() { ++pos_; }
  bool PeekSign() {
    SkipBlanks();
    return pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-');
  }
  bool PeekComma() {
    SkipBlanks();
    return pos_ < text_.size() && text_[pos_] == ',';
  }
  // A number with an optional sign; `fallback` when no digit follows. Counts stay bounded so
  // a crafted macro cannot overflow.
  long Number(long fallback) {
    SkipBlanks();
    long sign = 1;
    std::size_t start = pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
      if (text_[pos_] == '-') sign = -1;
      ++pos_;
      SkipBlanks();
    }
    long value = 0;
    bool any = false;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      // Digits past the limit are consumed but not counted, so 12345678 gives 1234567 and the 8 is
      // not left over as a command.
      if (value < 1000000) value = value * 10 + (text_[pos_] - '0');
      ++pos_;
      any = true;
    }
    if (!any) {
      // A lone sign is handed back; the main loop then meets it as an unknown command and skips
      // it.
      pos_ = start;
      return fallback;
    }
    return sign * value;
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Screen y grows downward, so a counter-clockwise turn of (dx, dy) by a is
// (dx cos a + dy sin a, -dx sin a + dy cos a).
void Rotate(int turn_deg, double& dx, double& dy) {
  if (turn_deg % 360 == 0) return;
  const double a = turn_deg * std::numbers::pi / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  // At 90 degrees a step right (1, 0) becomes (0, -1), which is up on the screen.
  const double rx = dx * c + dy * s;
  const double ry = -dx * s + dy * c;
  dx = rx;
  dy = ry;
}

}  // namespace

void RunMacro(std::string_view macro, MacroState& state, MacroSink& sink) {
  Reader in(macro);
  bool no_draw = false;
  bool come_back = false;
  auto move_to = [&](double nx, double ny) {
    if (!no_draw) sink.Segment(state.x, state.y, nx, ny, state.colour);
    // After N the segment is drawn but the point stays, so "ne4nf4" draws two arms from one
    // centre.
    if (!come_back) {
      state.x = nx;
      state.y = ny;
    }
    no_draw = false;
    come_back = false;
  };
  auto move_by = [&](double dx, double dy) {
    Rotate(state.turn_deg, dx, dy);
    move_to(state.x + dx, state.y + dy);
  };
  while (!in.AtEnd()) {
    const char c = in.NextLetter();
    switch (c) {
      case 'B':
        no_draw = true;
        break;
      case 'N':
        come_back = true;
        break;
      case 'U':
        move_by(0, -in.Number(1));
        break;
      case 'D':
        move_by(0, in.Number(1));
        break;
      case 'L':
        move_by(-in.Number(1), 0);
        break;
      case 'R':
        move_by(in.Number(1), 0);
        break;
      case 'E': {
        // Read once into n: a second Number() call would find the digits already consumed and
        // return the fallback.
        const long n = in.Number(1);
        move_by(n, -n);
        break;
      }
      case 'F': {
        const long n = in.Number(1);
        move_by(n, n);
        break;
      }
      case 'G': {
        const long n = in.Number(1);
        move_by(-n, n);
        break;
      }
      case 'H': {
        const long n = in.Number(1);
        move_by(-n, -n);
        break;
      }
      case 'M': {
        // The sign of the x part alone decides: "m+4,5" is an offset, "m4,+5" an absolute point.
        // Test it before Number() consumes it.
        const bool relative = in.PeekSign();
        const long mx = in.Number(0);
        if (!in.PeekComma()) break;  // a malformed move is dropped
        in.Skip();
        const long my = in.Number(0);
        if (relative) {
          move_by(mx, my);
        } else {
          move_to(mx, my);
        }
        break;
      }
      case 'C':
        state.colour = static_cast<int>(in.Number(1) & 15);
        break;
      case 'T':
        if (in.PeekLetter('A')) {
          in.Skip();
          const long a = in.Number(0);
          if (a >= -360 && a <= 360) state.turn_deg = static_cast<int>(a);
        }
        break;
      default:
        break;  // not a command of the language: skipped
    }
  }
}

}  // namespace station
