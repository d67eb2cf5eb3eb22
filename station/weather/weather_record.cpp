/*
 * Turns one raw record from a weather station into report text. The record's length, source and
 * station type select a layout, whose reader fills a common set of fields; rain history may then
 * replace the rain fields. Received records are printed as measured and leave the state alone,
 * while local ones update the smoothed wind, gust and last text. Callers must pass the same state
 * from record to record, since rain, wind and the decision to send all depend on earlier records.
 */
#include "station/weather/weather_record.h"

#include <cmath>
#include <optional>

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station {
namespace {

// Both types use the same layout, but only this one has its pressure read; the other prints b0000.
constexpr double kDavisWithBarometer = -4;
constexpr double kDavisWithoutBarometer = -5;

// The fields of one record before the text is assembled.
struct WeatherReading {
  double direction_deg = 0;
  double speed_mph = 0;
  double temperature_f = 0;
  // Stays empty when the layout is not recognised, which keeps such a record out of the rain
  // history.
  std::optional<std::int16_t> rain_counter;  // for the rain history
  std::string rain1 = "/R...";
  std::string rain2 = "p...";
  std::string pressure;
  std::string humidity;
  std::string source;
};

// Unsigned hexadecimal of positions at..at+len-1 (1-based); a field that is short or holds
// anything but 0-9 and A-F reads as 0.
long Hex(std::string_view record, long at, long len) {
  const std::string_view field = common::Mid(record, at, len);
  if (static_cast<long>(field.size()) != len) return 0;
  long value = 0;
  for (const char c : field) {
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return 0;
    }
    value = value * 16 + digit;
  }
  return value;
}

// One byte (1-based position) of a binary record; outside it, 0.
int Byte(std::string_view record, long at) {
  if (at < 1 || at > static_cast<long>(record.size())) return 0;
  // Through unsigned char, so that E1 reads as 225 and not as a negative number where char is
  // signed.
  return static_cast<unsigned char>(record[static_cast<std::size_t>(at - 1)]);
}

// Signed 16-bit, low byte first.
int Signed16(std::string_view record, long at) {
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(Byte(record, at) | (Byte(record, at + 1) << 8)));
}

// Keeps the low 16 bits as a signed number: 32768 becomes -32768, which RainHistory then sees as a
// counter going back.
std::int16_t Wrap16(long value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

// Davis and Ultimeter II counters: counts per inch to hundredths of an inch.
std::int16_t ScaledRain(long counter, double gauge) {
  if (gauge == kReceivedRainGauge) return Wrap16(counter);
  // With a gauge of 10, 3 counts become 30 hundredths. Any other gauge, 0 included, skips the
  // division and gives 0.
  if (gauge == 100 || gauge == 10) return Wrap16(static_cast<long>(counter * 100 / gauge));
  return 0;
}

// An Ultimeter II record is 15 bytes long too, so length alone cannot tell them apart; Read must
// ask this first.
bool IsDavis(const WeatherDecodeInput& in) {
  return in.record.size() == 15 && in.local &&
         (in.station_type == kDavisWithBarometer || in.station_type == kDavisWithoutBarometer);
}

WeatherReading ReadDavis(const WeatherDecodeInput& in) {
  const std::string_view r = in.record;
  WeatherReading w;
  w.temperature_f = std::round(Signed16(r, 3) / 10.0);
  w.speed_mph = Byte(r, 5);
  w.direction_deg = Signed16(r, 6);
  double pressure = 0;
  if (in.station_type == kDavisWithBarometer) {
    // 29921 thousandths of an inch / 2.954 = 10129 tenths of a millibar; a ground level of 1000 ft
    // then raises it to 10536.
    pressure = std::round(Signed16(r, 8) / 2.954);
    pressure = std::round(pressure * (1 + in.ground_level_ft * 4.017e-05));
  }
  w.pressure = "b" + WeatherDigits(pressure, 4);
  // 101 and above leave the field out; 100 is printed as h00.
  if (Byte(r, 11) < 101) w.humidity = "h" + WeatherDigits(Byte(r, 11), 2);
  // Taken as unsigned before scaling, so 8000 hex enters as 32768 and wraps only after the gauge
  // is applied.
  w.rain_counter = ScaledRain(static_cast<std::uint16_t>(Signed16(r, 12)), in.rain_gauge);
  w.source = "Dvs";
  return w;
}

WeatherReading ReadUltimeter2(const WeatherDecodeInput& in) {
  const std::string_view r = in.record;
  WeatherReading w;
  // One hex digit gives sixteen directions 22.5 degrees apart; 1 is cut to 22.
  w.direction_deg = std::trunc(Hex(r, 3, 1) * 22.5);
  w.speed_mph = static_cast<double>(Hex(r, 4, 2));
  // "#" marks km/h: 100 / 1.6 is cut to 62 mph.
  if (common::CharAt(r, 2) == '#') w.speed_mph = std::trunc(w.speed_mph / 1.6);
  w.temperature_f = static_cast<double>(Hex(r, 6, 2) - 56);
  const long raw = Hex(r, 12, 4);
  // The raw counter is shown when it is not 0. For a local gauge of 100 or 10, RainHistory later
  // overwrites it.
  if (raw != 0) w.rain1 = "#" + WeatherDigits(static_cast<double>(raw), 4);
  w.rain_counter = ScaledRain(raw, in.rain_gauge);
  w.source = in.rain_gauge == kReceivedRainGauge ? "UIIr" : "UII";
  return w;
}

WeatherReading ReadUltimeter2000(const WeatherDecodeInput& in) {
  const std::string_view r = in.record;
  const bool received = in.rain_gauge == kReceivedRainGauge;
  WeatherReading w;
  // The speed comes in sixteenths: 00A0 is 160, so 10.
  w.speed_mph = std::round(static_cast<double>(Hex(r, 4, 4)) / 16);
  // 256 steps to the circle: 40 hex is 64 x 1.40625 = 90 degrees.
  w.direction_deg = std::trunc(static_cast<double>(Hex(r, 10, 2)) * 1.40625);
  long temperature = Hex(r, 12, 4);
  // Hex gives unsigned values, so negative temperatures are restored here: FF9C is 65436, then
  // -100, which is -10.0 degrees.
  if (temperature > 32000) temperature -= 65536;
  w.temperature_f = std::round(static_cast<double>(temperature) / 10);
  const long total = Hex(r, 16, 4);
  w.rain_counter = Wrap16(total);
  w.pressure = "b" + WeatherDigits(static_cast<double>(Hex(r, 20, 4)), 4);
  // Humidity, in tenths of a percent, stands at 36 in received records and at 28 in local ones;
  // received records have another rain count at 28.
  w.humidity = "h" + WeatherDigits(static_cast<double>(Hex(r, received ? 36 : 28, 4)) / 10, 2);
  if (received) {
    w.source = "U2kr";
    w.rain2 = "x" + WeatherDigits(static_cast<double>(total), 3);
    w.rain1 = "c" + WeatherDigits(static_cast<double>(Hex(r, 28, 4)), 3);
  } else {
    w.source = "U2k";
  }
  return w;
}

WeatherReading Read(const WeatherDecodeInput& in) {
  const std::size_t n = in.record.size();
  if (IsDavis(in)) return ReadDavis(in);
  if (n == 15) return ReadUltimeter2(in);
  if (n == 43 || n == 47 || n == 51 || n == 55) return ReadUltimeter2000(in);
  // The default reading prints as "_360/000/T000/R...p..." with no source.
  return {};
}

// The last hour and the last day of rain, from the 10-minute and hour tables.
void RainHistory(const WeatherDecodeInput& in, std::int16_t counter, WeatherDecodeState& st,
                 WeatherReading& w) {
  // Slots 0-5 hold the counter for each ten minutes of the hour, with the slot last seen in
  // slots[7]; the hours table does the same for the day, with its last hour in hours[26].
  const int slot = (in.minute / 10) % 6;
  const int hour = in.hour % 24;
  auto& slots = st.rain_slots;
  auto& hours = st.rain_hours;
  if (slots[7] == WeatherDecodeState::kRainNotStarted) {
    // At the start every entry gets the present counter, so rain from before the first record is
    // not counted.
    for (int i = 0; i <= 5; ++i) slots[static_cast<std::size_t>(i)] = counter;
    for (int i = 0; i <= 24; ++i) hours[static_cast<std::size_t>(i)] = counter;
    slots[7] = static_cast<std::int16_t>(slot);
    hours[26] = static_cast<std::int16_t>(hour);
  }
  // The current slot was last written when it ended an hour ago, so with steady records the
  // difference covers 50 to 60 minutes. It must be taken before the tables are updated below.
  const int last_hour = counter - slots[static_cast<std::size_t>(slot)];
  const int last_day = counter - hours[static_cast<std::size_t>(hour)];
  // The counter went back. WeatherDigits drops the sign, so without this test a fall of 46 would
  // be printed as 46 hundredths of rain.
  if (last_hour < 0) {
    st.RestartRainHistory();
    w.rain1 = "/R...";
    w.rain2 = "p...";
    return;
  }
  w.rain1 = "/R" + WeatherDigits(last_hour, 3);
  w.rain2 = "p" + WeatherDigits(last_day, 3);
  const auto slot_seen = static_cast<std::size_t>(slots[7] % 6);
  if (slots[7] != slot) {
    // Closes the slot just left, not the one entered: at minute 12 after minute 7, slot 0 gets the
    // counter and slot 1 keeps its older value for comparison. Slots passed without a record are
    // not touched.
    slots[slot_seen] = counter;
    slots[7] = static_cast<std::int16_t>(slot);
  }
  const auto hour_seen = static_cast<std::size_t>(hours[26] % 24);
  if (hours[26] != hour) {
    hours[hour_seen] = counter;
    hours[26] = static_cast<std::int16_t>(hour);
  }
}

std::string TemperatureDigits(double t) {
  // The minus sign takes one of the three places, so -10 prints as "-10". Testing the rounded
  // value makes -0.4 print as "000".
  if (std::round(t) < 0) return "-" + WeatherDigits(t, 2);
  return WeatherDigits(t, 3);
}

}  // namespace

bool DecodableWeatherRecordLength(std::size_t length) {
  return length == 15 || length == 43 || length == 47 || length == 51;
}

std::string WeatherDigits(double value, std::size_t width) {
  // NaN and infinity are printed as zeros.
  if (!std::isfinite(value)) value = 0;
  std::string digits(common::Trim(common::FormatNumber(std::fabs(std::round(value)))));
  // Pads first and then keeps the last places, so the width is exact: 25 in three places is "025",
  // and 10132 in four loses its leading digit and gives "0132".
  digits = std::string(width, '0') + digits;
  return digits.substr(digits.size() - width);
}

std::string PrintableWeatherRecord(std::string_view record) {
  std::string out(record);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u > 126) c = '.';
  }
  return out;
}

WeatherDecodeResult DecodeWeatherRecord(const WeatherDecodeInput& in, WeatherDecodeState& st) {
  WeatherReading w = Read(in);
  const bool history = in.local && (in.rain_gauge == 100 || in.rain_gauge == 10);
  if (history && w.rain_counter) RainHistory(in, *w.rain_counter, st, w);

  std::string direction = WeatherDigits(w.direction_deg, 3);
  // Direction 0 is written as 360, which also covers a record whose direction could not be read.
  if (direction == "000") direction = "360";
  WeatherDecodeResult out;
  if (!in.local) {
    // Another station's weather: its own wind, and the own smoothing, gust, last text and
    // transmit trigger stay as they were.
    out.text = "_" + direction + "/" + WeatherDigits(w.speed_mph, 3) + "/T" +
               TemperatureDigits(w.temperature_f) + w.rain1 + w.rain2 + w.pressure + w.humidity +
               w.source;
    return out;
  }
  // Each record moves the wind 40 % of the way to the new speed: from 0, 62 mph gives 24.8, and a
  // calm record after it 14.88.
  st.smoothed_wind_mph = 0.6 * st.smoothed_wind_mph + 0.4 * w.speed_mph;
  // The gust loses 5 % with each record unless the measured, unsmoothed speed is higher.
  st.gust_mph *= 0.95;
  if (w.speed_mph > st.gust_mph) st.gust_mph = w.speed_mph;
  out.text = "_" + direction + "/" + WeatherDigits(st.smoothed_wind_mph, 3) + "/T" +
             TemperatureDigits(w.temperature_f) + w.rain1 + w.rain2 + w.pressure + w.humidity +
             "g" + WeatherDigits(st.gust_mph, 3) + w.source;
  // Column 10 is the T, so a change in direction or smoothed speed alone does not count; a change
  // in the gust digits does.
  out.worth_sending = common::MidFrom(out.text, 10) != common::MidFrom(st.last_text, 10) ||
                      st.smoothed_wind_mph > in.wind_alarm_threshold_mph;
  // Must follow the comparison, or each text would be compared with itself.
  st.last_text = out.text;
  return out;
}

}  // namespace station
