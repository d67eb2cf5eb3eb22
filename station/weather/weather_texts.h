// The weather display texts of a station record and the label drawn under a weather station.
//
//   record from column 44: "_180/012g020t065r001p...b10132"
//   wind "180:012 MPH ", temperature "065\xf8F ", rain "0.01in ", pressure "013.2", gust "020"
#pragma once

#include <string>
#include <string_view>

#include "common/fixed_text.h"

namespace station {

struct WeatherTexts {
  std::string wind;
  std::string temperature;
  std::string rain;
  std::string pressure;
  std::string gust;
};

// The texts of a weather text (a record from its symbol column 44 on): "_", wind direction,
// "/", wind speed, then fields found by their letters from position 9.
WeatherTexts WeatherDisplayTexts(std::string_view weather_text, bool metric);

// What the label under a weather station shows (the settings' weather label kind).
enum class WeatherLabelMode { kCalls = 0, kWinds = 1, kPressures = 8, kTemperatures = 9 };
WeatherLabelMode WeatherLabelModeOf(double label_kind);

// The label: time of the report, then winds, pressure or temperature, then the rain.
std::string WeatherLabel(const common::Record80& record, WeatherLabelMode mode, bool metric);

}  // namespace station
