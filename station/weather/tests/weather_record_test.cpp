/*
 * Checks the decoding of raw weather station records into report text, and the state that carries
 * over from one record to the next: smoothed wind, gust, rain history and last text. Cases about a
 * single record start from a fresh state, while the rain, gust and sending tests pass one state
 * through several calls, so the order of their calls is part of the test. The input's defaults
 * stand for a local station; received records set local and rain_gauge themselves.
 */
#include "station/weather/weather_record.h"

#include <gtest/gtest.h>

#include <string>

namespace station {
namespace {

// Builds the string byte by byte, so zero bytes stay inside it instead of ending it as they would
// in a literal read as a C string.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// Davis LOOP record (after the start byte): 72.0 F, 10 mph from 180, 29.921 inHg, 45 %.
const std::string kDavis =
    Bytes({0xC8, 0x02, 0xD0, 0x02, 10, 0xB4, 0x00, 0xE1, 0x74, 40, 45, 0x00, 0x00, 0x12, 0x34});
// Differs from kDavis in byte 11 alone: humidity 101 is past the last value that is printed, so
// the h field disappears.
const std::string kDavisDamp =
    Bytes({0xC8, 0x02, 0xD0, 0x02, 10, 0xB4, 0x00, 0xE1, 0x74, 40, 101, 0x00, 0x00, 0x12, 0x34});

struct DecodeCase {
  const char* name;
  std::string record;
  bool local;
  double rain_gauge;
  double station_type;
  std::string expected;
};

TEST(WeatherRecordTest, OneDecodeFromAFreshState) {
  // Positions count from 1 with the line feed as the first. In "\n#4647800000000" the 4 is the
  // direction (4 x 22.5 = 90), 64 the speed and 78 the temperature (120 - 56 = 64). In the long
  // records FF9C is -100 tenths of a degree, and 03E8 is 100.0 % humidity, printed as h00 because
  // two digits are kept.
  const DecodeCase cases[] = {
      // "#": the speed 64 hex (100) is in km/h, 62 mph; smoothed 0.4 x 62.
      {"ultimeter II km/h", "\n#4647800000000", true, 0, -1, "_090/025/T064/R...p...g062UII"},
      {"ultimeter II north is 360", "\n#0647800000000", true, 0, -1,
       "_360/025/T064/R...p...g062UII"},
      {"ultimeter II received, raw rain", "\n*4647800000012", false, kReceivedRainGauge, 0,
       "_090/100/T064#0018p...UIIr"},
      {"ultimeter 2000, -10 F, 1002.5 mb, 100 %",
       "\n!!00A00040FF9C0010272900000"
       "3E8000000000000",
       true, 0, -1, "_090/004/T-10/R...p...b0025h00g010U2k"},
      {"ultimeter 2000 received",
       "\n!!00A00040FF9C0010272900000"
       "3E8000000000000",
       false, kReceivedRainGauge, 0, "_090/010/T-10c000x016b0025h00U2kr"},
      {"davis with barometer", kDavis, true, 0, -4, "_180/004/T072/R...p...b0129h45g010Dvs"},
      {"davis without barometer, humidity 101", kDavisDamp, true, 0, -5,
       "_180/004/T072/R...p...b0000g010Dvs"},
      {"binary record not from a davis", kDavis, false, kReceivedRainGauge, -4, ""},
      {"any other length", "\nxyz", true, 0, -1, "_360/000/T000/R...p...g000"},
      {"hex field with a bad digit", "\n#4Z!7Q00000000", true, 0, -1,
       "_090/000/T-56/R...p...g000UII"},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new state for each case, so the printed local wind is 0.4 of the measured one and the gust
    // is the measured speed itself.
    WeatherDecodeState state;
    WeatherDecodeInput in;
    in.record = c.record;
    in.local = c.local;
    in.rain_gauge = c.rain_gauge;
    in.station_type = c.station_type;
    const std::string text = DecodeWeatherRecord(in, state).text;
    if (c.expected.empty()) {
      EXPECT_EQ(text.substr(0, 1), "_");  // decoded as something, never read past the record
    } else {
      EXPECT_EQ(text, c.expected);
    }
  }
}

TEST(WeatherRecordTest, DavisPressureCorrectedForGroundLevel) {
  WeatherDecodeState state;
  WeatherDecodeInput in;
  in.record = kDavis;
  in.station_type = -4;
  in.ground_level_ft = 1000;  // 10129 x 1.04017 = 10535.9
  // Four digits are kept, so 10536 loses its leading 1.
  EXPECT_NE(DecodeWeatherRecord(in, state).text.find("b0536"), std::string::npos);
}

// Ultimeter II records carrying a rain counter, decoded locally with a 100ths gauge.
std::string RainRecord(const char* counter_hex) {
  // The fixed part is 11 characters, which puts the four counter digits at positions 12-15 and
  // makes the 15 characters of an Ultimeter II record.
  return std::string("\n#464780000") + counter_hex;
}

std::string RainFields(WeatherDecodeState& state, const char* counter_hex, int minute,
                       int hour = 10) {
  const std::string record = RainRecord(counter_hex);
  WeatherDecodeInput in;
  in.record = record;
  in.rain_gauge = 100;
  in.minute = minute;
  in.hour = hour;
  const std::string text = DecodeWeatherRecord(in, state).text;
  // "_090/025/T064" takes the first 13 characters, so the rain fields begin at offset 13.
  return text.substr(13, 9);  // "/Rnnnpnnn"
}

TEST(WeatherRecordTest, RainHistoryStartsAtZeroAndCountsTheHourAndDay) {
  // In decimal the counter runs 16, 21, 32, 33. The first call fills both tables with 16, so the
  // later results are the differences 5, 16 and 17; moving on to the second ten minutes at minute
  // 12 does not lose the earlier rain.
  WeatherDecodeState state;
  EXPECT_EQ(RainFields(state, "0010", 5), "/R000p000");
  EXPECT_EQ(RainFields(state, "0015", 7), "/R005p005");
  EXPECT_EQ(RainFields(state, "0020", 12), "/R016p016");
  EXPECT_EQ(RainFields(state, "0021", 14), "/R017p017");
}

TEST(WeatherRecordTest, RainCounterGoingBackRestartsTheHistory) {
  WeatherDecodeState state;
  EXPECT_EQ(RainFields(state, "0030", 5), "/R000p000");
  // 2 after 48 is a step back: this record shows dots, and the next one becomes the new zero.
  EXPECT_EQ(RainFields(state, "0002", 6), "/R...p...");
  EXPECT_EQ(RainFields(state, "0003", 7), "/R000p000");
}

TEST(WeatherRecordTest, RainCounterAbove32767WrapsAndRestartsTheHistory) {
  WeatherDecodeState state;
  EXPECT_EQ(RainFields(state, "7FFF", 5), "/R000p000");
  // 8000 hex is -32768 in the 16-bit counter: it went back.
  EXPECT_EQ(RainFields(state, "8000", 6), "/R...p...");
  EXPECT_EQ(RainFields(state, "8001", 7), "/R000p000");
  // -32765 less the restart value -32767 is 2, so counting goes on correctly among negative
  // counters.
  EXPECT_EQ(RainFields(state, "8003", 8), "/R002p002");
}

TEST(WeatherRecordTest, GustDecaysWhileCalmAndWindIsSmoothed) {
  WeatherDecodeState state;
  WeatherDecodeInput in;
  const std::string windy = "\n#4647800000000";  // 62 mph
  const std::string calm = "\n#4007800000000";
  in.record = windy;
  DecodeWeatherRecord(in, state);
  in.record = calm;
  // With no pressure or humidity in the text, the gust field follows the rain fields directly at
  // offset 22.
  const std::string text = DecodeWeatherRecord(in, state).text;
  EXPECT_EQ(text.substr(0, 9), "_090/015/");  // 0.6 x 24.8
  EXPECT_EQ(text.substr(22, 4), "g059");      // 0.95 x 62
}

TEST(WeatherRecordTest, WorthSendingWhenTheWeatherChangesOrTheWindPassesTheThreshold) {
  WeatherDecodeState state;
  WeatherDecodeInput in;
  const std::string first = "\n#4007800000000";
  const std::string warmer = "\n#4007900000000";
  in.record = first;
  // The first text is compared with an empty last text, so it counts as a change.
  EXPECT_TRUE(DecodeWeatherRecord(in, state).worth_sending);
  EXPECT_FALSE(DecodeWeatherRecord(in, state).worth_sending);
  in.record = warmer;
  EXPECT_TRUE(DecodeWeatherRecord(in, state).worth_sending);
  EXPECT_FALSE(DecodeWeatherRecord(in, state).worth_sending);
  // The calm record brings 60 down to 0.6 x 60 = 36, still above 20. The text from column 10 has
  // not changed, so the threshold alone gives true here.
  state.smoothed_wind_mph = 60;
  in.wind_alarm_threshold_mph = 20;
  EXPECT_TRUE(DecodeWeatherRecord(in, state).worth_sending);
}

TEST(WeatherRecordTest, ReceivedRecordsLeaveTheOwnWeatherAlone) {
  WeatherDecodeState state;
  WeatherDecodeInput own;
  const std::string calm = "\n#4007800000000";
  own.record = calm;
  const std::string own_text = DecodeWeatherRecord(own, state).text;
  WeatherDecodeInput received;
  const std::string gale = "\n*4FF7800000000";
  received.record = gale;
  received.local = false;
  received.rain_gauge = kReceivedRainGauge;
  const WeatherDecodeResult heard = DecodeWeatherRecord(received, state);
  // A "*" record is not converted from km/h, and a received one is not smoothed: FF is printed as
  // 255.
  EXPECT_EQ(heard.text.substr(0, 9), "_090/255/");
  EXPECT_FALSE(heard.worth_sending);
  EXPECT_EQ(state.smoothed_wind_mph, 0);
  EXPECT_EQ(state.gust_mph, 0);
  EXPECT_EQ(state.last_text, own_text);
}

TEST(WeatherRecordTest, PrintableRecordAndLengths) {
  // The explicit length 5 covers the two unprintable bytes at the end, each of which becomes a
  // dot.
  EXPECT_EQ(PrintableWeatherRecord(std::string("\nAB\x01\xff", 5)), ".AB..");
  EXPECT_TRUE(DecodableWeatherRecordLength(15));
  EXPECT_TRUE(DecodableWeatherRecordLength(51));
  EXPECT_FALSE(DecodableWeatherRecordLength(55));
  EXPECT_EQ(WeatherDigits(1013.2 * 10, 4), "0132");
  // Rounded to -8, then printed without its sign.
  EXPECT_EQ(WeatherDigits(-7.6, 3), "008");
}

}  // namespace
}  // namespace station
