/*
 * Takes the precision extension and the base-91 telemetry out of a report's comment and hands them
 * back as values. HasCommentExtras and TakeCommentExtras share the same two finders, so a report
 * tested by the first is cut by the second under the same rules. The finders scan from `from` on
 * and try each possible opening mark. TelemetryLine both decides whether the text between two bars
 * is telemetry and writes its line.
 */
#include "station/channel/comment_extras.h"

#include <algorithm>

#include "station/channel/base91.h"
#include "station/channel/fixed_digits.h"

namespace station::channel {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The precision extension at `at` ("!" W/w two characters "!"); its rounding of the minutes.
bool PrecisionAt(std::string_view text, std::size_t at, int& lat, int& lon) {
  if (at + 5 > text.size() || text[at] != '!' || text[at + 4] != '!') return false;
  const char kind = text[at + 1];
  const char x = text[at + 2];
  const char y = text[at + 3];
  if (kind == 'W') {
    const auto digit = [](char c) { return c == ' ' || (c >= '0' && c <= '9'); };
    if (!digit(x) || !digit(y)) return false;
    // A blank sorts below '5' and so adds nothing; "!W47!" gives 0 for the latitude and 1 for the
    // longitude.
    lat = x >= '5' ? 1 : 0;
    lon = y >= '5' ? 1 : 0;
    return true;
  }
  if (kind == 'w') {
    if (!IsBase91(x) || !IsBase91(y)) return false;
    // Each character is 1/91 of a hundredth of a minute.
    lat = (x - 33) * 2 >= 91 ? 1 : 0;
    // Digit value 46 rounds up (92 >= 91) and 45 does not (90), so the half is decided in whole
    // numbers.
    lon = (y - 33) * 2 >= 91 ? 1 : 0;
    return true;
  }
  return false;
}

std::size_t FindPrecision(std::string_view text, std::size_t from, int& lat, int& lon) {
  for (std::size_t at = text.find('!', from); at != kNone; at = text.find('!', at + 1)) {
    if (PrecisionAt(text, at, lat, lon)) return at;
  }
  return kNone;
}

// The first "|...|" from `from` whose inside is telemetry; its position and length.
std::size_t FindTelemetry(std::string_view text, std::size_t from, std::size_t& length) {
  // When a pair is rejected, its closing bar is tried as the next opening one, so a stray bar
  // before the telemetry does not hide it.
  for (std::size_t open = text.find('|', from); open != kNone; open = text.find('|', open + 1)) {
    const std::size_t close = text.find('|', open + 1);
    if (close == kNone) return kNone;
    if (!TelemetryLine(text.substr(open + 1, close - open - 1)).empty()) {
      length = close - open + 1;
      return open;
    }
  }
  return kNone;
}

void AppendThree(std::string& out, long value) {
  AppendZeroPadded(out, std::clamp(value, 0L, 999L), 3);
}

}  // namespace

std::string TelemetryLine(std::string_view inside) {
  const std::size_t n = inside.size();
  if (n < 4 || n > 14 || n % 2 != 0) return {};
  if (!std::all_of(inside.begin(), inside.end(), IsBase91)) return {};
  std::string line = "T#";
  AppendThree(line, Base91Value(inside.substr(0, 2)) % 1000);
  // Fourteen characters hold six pairs after the serial; the cap of 5 leaves the sixth to the
  // binary channels.
  const std::size_t values = std::min<std::size_t>((n - 2) / 2, 5);
  for (std::size_t k = 0; k < 5; ++k) {
    line += ',';
    if (k < values) {
      AppendThree(line, Base91Value(inside.substr(2 + 2 * k, 2)));
    } else {
      line += "---";
    }
  }
  if (n == 14) {
    const long bits = Base91Value(inside.substr(12, 2));
    line += ',';
    // The lowest bit is written first: a value of 5 gives "10100000".
    for (int b = 0; b < 8; ++b) line += (bits >> b) & 1 ? '1' : '0';
  }
  return line;
}

bool HasCommentExtras(std::string_view text, std::size_t from) {
  int lat = 0;
  int lon = 0;
  std::size_t length = 0;
  return from < text.size() && (FindPrecision(text, from, lat, lon) != kNone ||
                                FindTelemetry(text, from, length) != kNone);
}

CommentExtras TakeCommentExtras(std::string& text, std::size_t from) {
  CommentExtras extras;
  if (from >= text.size()) return extras;
  const std::size_t at = FindPrecision(text, from, extras.lat_hundredths, extras.lon_hundredths);
  if (at != kNone) {
    extras.precision = true;
    text.erase(at, 5);
  }
  std::size_t length = 0;
  const std::size_t bar = FindTelemetry(text, from, length);
  if (bar != kNone) {
    extras.telemetry = TelemetryLine(std::string_view(text).substr(bar + 1, length - 2));
    text.erase(bar, length);
  }
  return extras;
}

}  // namespace station::channel
