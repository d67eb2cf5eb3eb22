// Weather-station records as they come off the second port (Ultimeter text lines, Davis binary
// records) or out of a relayed packet: decoded in every mode the station uses, the first byte
// choosing the mode, then the text checked against the alarm limits. The decoder state runs on
// from input to input, as it does for a whole run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/fixed_text.h"
#include "station/weather/weather_alarm.h"
#include "station/weather/weather_record.h"
#include "station/weather/weather_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static station::WeatherDecodeState state;
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::string record(reinterpret_cast<const char*>(data) + 1, size - 1);
  station::WeatherDecodeInput in;
  in.record = record;
  in.local = (mode & 1) != 0;
  const double gauges[] = {0, 10, 100, station::kReceivedRainGauge};
  in.rain_gauge = gauges[(mode >> 1) & 3];
  const double types[] = {-1, -4, -5, 0};
  in.station_type = types[(mode >> 3) & 3];
  in.ground_level_ft = (mode & 0x20) ? 5000 : 0;
  in.minute = (mode * 7) % 60;
  in.hour = (mode * 5) % 24;
  const station::WeatherDecodeResult out = station::DecodeWeatherRecord(in, state);
  common::Record80 report(record.substr(0, 43));
  report.Put(44, out.text);
  station::WeatherAlarmColour(report, {39, 77, 39, 77}, {}, 3);
  station::WeatherDisplayTexts(out.text, (mode & 0x40) != 0);
  station::PrintableWeatherRecord(record);
  return 0;
}
