/*
 * Checks how the weather columns of a report become display texts, in both unit systems, and how a
 * whole station record becomes a map label. The text tests pass the weather alone; the label test
 * needs a full record, because the time and the call come from other columns.
 */
#include "station/weather/weather_texts.h"

#include <gtest/gtest.h>

namespace station {
namespace {

// The cast makes 248 a single char even where char is signed.
constexpr char kDeg = static_cast<char>(248);

common::Record80 WxRecord(std::string weather) {
  common::Record80 r("KB3WX");
  // The time stamp starts at 18 and the position ends at 43, just before the weather at 44.
  r.Put(18, "@151230z3855.12N_07702.34W");
  r.Put(44, weather);
  return r;
}

TEST(WeatherTextsTest, FullReport) {
  const WeatherTexts t = WeatherDisplayTexts("_180/012g020t065r123p000b10132", false);
  EXPECT_EQ(t.wind, "180:012 MPH ");
  EXPECT_EQ(t.temperature, std::string("065") + kDeg + "F ");
  // r123 is in hundredths of an inch; b10132 keeps one decimal, so its last digit is dropped.
  EXPECT_EQ(t.rain, "1.23in ");
  EXPECT_EQ(t.pressure, "101.3");
  EXPECT_EQ(t.gust, "020");
}

TEST(WeatherTextsTest, MissingFields) {
  const WeatherTexts t = WeatherDisplayTexts("_090/005t050", false);
  // Seven blanks, as wide as "1.23in ", keep the column when no rain is given.
  EXPECT_EQ(t.rain, "       ");
  EXPECT_EQ(t.pressure, "");
  EXPECT_EQ(t.gust, "...");
  const WeatherTexts dots = WeatherDisplayTexts("_090/005t050r...", false);
  EXPECT_EQ(dots.rain, "....in ");
}

TEST(WeatherTextsTest, MetricUnits) {
  const WeatherTexts t = WeatherDisplayTexts("_090/010t032", true);
  // Converted wind is padded with a blank, not a zero, and converted temperatures are not padded.
  EXPECT_EQ(t.wind, "090: 16 KPH ");
  EXPECT_EQ(t.temperature, std::string("0") + kDeg + "C ");
  const WeatherTexts cold = WeatherDisplayTexts("_090/010t014", true);
  EXPECT_EQ(cold.temperature, std::string("-10") + kDeg + "C ");
}

TEST(WeatherTextsTest, LabelModes) {
  const common::Record80 r = WxRecord("_180/012g020t065r123p000b10132");
  EXPECT_EQ(WeatherLabel(r, WeatherLabelMode::kWinds, false), "1230z/012g020/1.23\"");
  EXPECT_EQ(WeatherLabel(r, WeatherLabelMode::kPressures, false), "1230z/101.3/1.23\"");
  EXPECT_EQ(WeatherLabel(r, WeatherLabelMode::kTemperatures, false),
            std::string("065") + kDeg + "F/1.23\"");
  // The call is padded to nine characters.
  EXPECT_EQ(WeatherLabel(r, WeatherLabelMode::kCalls, false), "KB3WX    ");
  EXPECT_EQ(WeatherLabelModeOf(9), WeatherLabelMode::kTemperatures);
  EXPECT_EQ(WeatherLabelModeOf(0), WeatherLabelMode::kCalls);
}

}  // namespace
}  // namespace station
