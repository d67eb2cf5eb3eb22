// The weather display texts, one row per report shape that matters.
#include "station/decode/weather_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace station {
namespace {

// The degree sign is a single character. As a string of length 1 it can be joined to the literals
// below with "+".
const std::string kDeg(1, kDegreeSign);

// Traced for the first case: r001 is hundredths of an inch and shows as 0.01in, and b09900 drops
// its last digit to give 099.0. In metric, 10 MPH becomes 16 KPH. A missing temperature or rain
// value leaves blanks as wide as a full text, six and seven, so what follows stays in its columns.
// Missing pressure gives an empty text and a missing gust three dots.
TEST(WeatherTexts, FullAndShortReports) {
  struct Case {
    const char* name;
    const char* weather;
    bool metric;
    std::string wind, temperature, rain, pressure, gust;
  };
  const Case cases[] = {
      {"every field", "_220/004g005t077r001p000P000h50b09900", false, "220:004 MPH ",
       "077" + kDeg + "F ", "0.01in ", "099.0", "005"},
      {"metric", "_220/010g015t032r123", true, "220: 16 KPH ", "0" + kDeg + "C ", "1.23in ", "",
       "015"},
      {"below freezing in metric", "_000/000t014", true, "000:  0 KPH ", "-9" + kDeg + "C ",
       "       ", "", "..."},
      {"rain without a value", "_090/002/R...", false, "090:002 MPH ", "      ", "....in ", "",
       "..."},
      {"no temperature shows blanks", "_090/002g003", false, "090:002 MPH ", "      ", "       ",
       "", "003"},
      {"a text cut inside its fields", "_09", false, "09 :    MPH ", "      ", "       ", "",
       "..."},
      {"a field cut by the end", "_090/002t7", false, "090:002 MPH ", "7  " + kDeg + "F ",
       "       ", "", "..."},
      {"empty", "", false, "   :    MPH ", "      ", "       ", "", "..."},
  };
  for (const Case& c : cases) {
    // The metric flag reaches wind and temperature alone; rain, pressure and gust read the same in
    // both systems.
    EXPECT_EQ(WindText(c.weather, c.metric), c.wind) << c.name;
    EXPECT_EQ(TemperatureText(c.weather, c.metric), c.temperature) << c.name;
    EXPECT_EQ(RainText(c.weather), c.rain) << c.name;
    EXPECT_EQ(PressureText(c.weather), c.pressure) << c.name;
    EXPECT_EQ(GustText(c.weather), c.gust) << c.name;
  }
}

TEST(WeatherTexts, LettersFromPosition77OnAreNotFields) {
  // The wind part has 8 characters and the filler 68, so the R stands at position 77, the first
  // one that no longer counts. Both texts must then look as if the fields were absent. Filler of
  // another length would move the test off this limit.
  std::string weather = "_090/002" + std::string(68, 'x') + "R123B1234";
  EXPECT_EQ(RainText(weather), "       ");
  EXPECT_EQ(PressureText(weather), "");
}

}  // namespace
}  // namespace station
