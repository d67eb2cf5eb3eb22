#include "station/decode/weather_texts.h"

#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station {
namespace {

// The characters of `text` from `col` on, `len` of them, padded with blanks where it ends.
std::string Field(std::string_view text, long col, long len) {
  return common::PadRight(common::Mid(text, col, len), static_cast<std::size_t>(len));
}

// Where a field's letter stands (from position 9 of the upper-cased text); 0 when absent.
long LetterAt(std::string_view weather, char letter) {
  return common::Instr(common::Upper(weather), std::string(1, letter), 9);
}

// A letter that lies before position 77 (the record's last columns hold other things).
long LetterBefore77(std::string_view weather, char letter) {
  const long at = LetterAt(weather, letter);
  return at > 0 && at < 77 ? at : 0;
}

}  // namespace

std::string WindText(std::string_view weather, bool metric) {
  const std::string speed = Field(weather, 6, 3);
  if (!metric) return Field(weather, 2, 3) + ":" + speed + " MPH ";
  const double kph = std::trunc(common::ParseNumber(speed) * 1.61 + 0.5);
  return Field(weather, 2, 3) + ":" +
         common::PadLeft(common::TrimLeft(common::FormatNumber(kph)), 3) + " KPH ";
}

std::string TemperatureText(std::string_view weather, bool metric) {
  const long at = LetterAt(weather, 'T');
  if (at == 0) return std::string(6, ' ');
  const std::string value = Field(weather, at + 1, 3);
  if (!metric) return value + kDegreeSign + "F ";
  const double celsius = std::trunc(common::ParseNumber(value) * 0.555 - 17.26);
  return std::string(common::TrimLeft(common::FormatNumber(celsius))) + kDegreeSign + "C ";
}

std::string RainText(std::string_view weather) {
  const long at = LetterBefore77(weather, 'R');
  if (at == 0) return std::string(7, ' ');
  return Field(weather, at + 1, 1) + "." + Field(weather, at + 2, 2) + "in ";
}

std::string PressureText(std::string_view weather) {
  const long at = LetterBefore77(weather, 'B');
  if (at == 0) return "";
  return Field(weather, at + 1, 3) + "." + Field(weather, at + 4, 1);
}

std::string GustText(std::string_view weather) {
  const long at = LetterAt(weather, 'G');
  return at == 0 ? "..." : Field(weather, at + 1, 3);
}

}  // namespace station
