/*
 * Turns the fixed-position weather part of a station record into short display strings, and builds
 * the map label from them. Wind is cut by position, while the other values are found by letter in
 * an upper-cased copy and then cut from the original text. WeatherLabel picks its pieces out of
 * those strings by position, so their widths must hold.
 */
#include "station/weather/weather_texts.h"

#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station {
namespace {

constexpr char kDegree = static_cast<char>(248);

// 1-based position of the first `letter` from position 9 of the upper-cased text, 0 if none.
long FieldAt(const std::string& upper, char letter) {
  // Starting at 9 skips the symbol, direction, slash and speed, as in "_180/012".
  return common::Instr(upper, std::string(1, letter), 9);
}

std::string After(std::string_view text, long at, long len) {
  return std::string(common::Mid(text, at + 1, len));
}

}  // namespace

WeatherTexts WeatherDisplayTexts(std::string_view weather_text, bool metric) {
  WeatherTexts out;
  const std::string upper = common::Upper(weather_text);
  const std::string direction(common::Mid(weather_text, 2, 3));
  const std::string speed(common::Mid(weather_text, 6, 3));
  if (metric) {
    // Rounds to the nearest whole number: 012 gives 19.32, shown as " 19". The padding keeps the
    // speed at positions 5 to 7, where WeatherLabel cuts it.
    const double kph = std::floor(common::ParseNumber(speed) * 1.61 + 0.5);
    out.wind =
        direction + ":" + common::PadLeft(common::Trim(common::FormatNumber(kph)), 3) + " KPH ";
  } else {
    out.wind = direction + ":" + speed + " MPH ";
  }
  const long t = FieldAt(upper, 'T');
  const std::string t_value = t > 0 ? After(weather_text, t, 3) : std::string();
  if (metric) {
    // The offset already includes the half for rounding: 065 gives 18.815, floored to 18.
    const double c = std::floor(common::ParseNumber(t_value) * 0.555 - 17.26);
    out.temperature = std::string(common::Trim(common::FormatNumber(c))) + kDegree + "C ";
  } else {
    out.temperature = common::PadRight(t_value, 3) + kDegree + "F ";
  }
  const long r = FieldAt(upper, 'R');
  if (r > 0 && r < 77) {
    out.rain = After(weather_text, r, 1) + "." + After(weather_text, r + 1, 2) + "in ";
  } else {
    // Seven blanks, as wide as "0.01in ".
    out.rain = "       ";
  }
  const long b = FieldAt(upper, 'B');
  // "b0132" becomes "013.2"; without the field the pressure stays empty.
  if (b > 0 && b < 77)
    out.pressure = After(weather_text, b, 3) + "." + After(weather_text, b + 3, 1);
  const long g = FieldAt(upper, 'G');
  out.gust = g > 0 ? After(weather_text, g, 3) : "...";
  return out;
}

WeatherLabelMode WeatherLabelModeOf(double label_kind) {
  if (label_kind == 1) return WeatherLabelMode::kWinds;
  if (label_kind == 8) return WeatherLabelMode::kPressures;
  if (label_kind == 9) return WeatherLabelMode::kTemperatures;
  return WeatherLabelMode::kCalls;
}

std::string WeatherLabel(const common::Record80& record, WeatherLabelMode mode, bool metric) {
  if (mode == WeatherLabelMode::kCalls) return std::string(record.Mid(1, 9));
  const WeatherTexts texts = WeatherDisplayTexts(record.From(44), metric);
  std::string label = mode == WeatherLabelMode::kTemperatures
                          ? std::string(common::Left(texts.temperature, 5))
                          : std::string(record.Mid(21, 5));
  // A time cut such as "1000/" already ends in a slash, but a temperature does not.
  if (label.empty() || label.back() != '/') label += "/";
  if (mode == WeatherLabelMode::kWinds) {
    label += std::string(common::Mid(texts.wind, 5, 3)) + "g" + texts.gust + "/";
  } else if (mode == WeatherLabelMode::kPressures) {
    label += texts.pressure + "/";
  }
  label += std::string(common::Left(texts.rain, 4)) + "\"";
  return label;
}

}  // namespace station
