// The weather-station record decoder: one record from the station on the second port (or
// relayed in a packet) becomes the weather text of a station record, columns 44 to 80.
//
//   Ultimeter II  "\n#0A6400...0012"  15 characters: direction nibble, speed, temperature, rain
//   Ultimeter 2000 "\n!!0032...", 43/47/51/55 characters of hex fields (data-logger output)
//   Davis LOOP    15 binary bytes after the start byte 1: temperature, wind, pressure, rain
//
//   text: "_180/012/T065/R000p000b0132h45g020Dvs"
//
// Every field is read through bounds-safe accessors: a short, non-hex or binary record from a
// port or the air gives zero values, never a read outside it. The rain history and the
// counter are 16-bit, as the station keeps them: a counter read above 32767 wraps to a
// negative value, and a counter that goes back restarts the history.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace station {

// The own station's decoder state, kept for the whole run. Received records (local = false)
// read it for nothing and leave it alone: their wind is their own, unsmoothed.
struct WeatherDecodeState {
  double smoothed_wind_mph = 0;
  double gust_mph = 0;  // local decodes only
  std::string last_text;
  // Rain counter at the end of each 10-minute slot (0-5) and entry 7 = slot last visited
  // (kRainNotStarted until the first decode); at the end of each hour (0-23), entry 26 = the
  // hour last visited.
  std::array<std::int16_t, 8> rain_slots{0, 0, 0, 0, 0, 0, 0, kRainNotStarted};
  std::array<std::int16_t, 27> rain_hours{};

  static constexpr std::int16_t kRainNotStarted = 9;
  // ZeroRn on the alarms line, and a counter that went back.
  void RestartRainHistory() { rain_slots[7] = kRainNotStarted; }
};

// The rain gauge value the packet decoder passes: the record came off the air.
inline constexpr double kReceivedRainGauge = 99;

struct WeatherDecodeInput {
  std::string_view record;     // as read; the Ultimeter line keeps its leading line feed
  bool local = true;           // from the own station (gust, rain history)
  double rain_gauge = 0;       // 100, 10, 0, or kReceivedRainGauge
  double station_type = 0;     // the settings' weather station type (Davis: -4, -5)
  double ground_level_ft = 0;  // Davis pressure correction
  int minute = 0;              // the PC clock, for the rain history
  int hour = 0;
  double wind_alarm_threshold_mph = 99;
};

struct WeatherDecodeResult {
  std::string text;
  // Something after the wind changed, or the wind passed the alarm threshold: the own report
  // is worth sending soon.
  bool worth_sending = false;
};

// The record lengths the poll decodes; any other record is shown as it is.
bool DecodableWeatherRecordLength(std::size_t length);

WeatherDecodeResult DecodeWeatherRecord(const WeatherDecodeInput& in, WeatherDecodeState& state);

// Digits of a rounded value without its sign, zero-padded and cut to the last `width`.
std::string WeatherDigits(double value, std::size_t width);

// A record made printable for the status line: bytes outside 32-126 become ".".
std::string PrintableWeatherRecord(std::string_view record);

}  // namespace station
