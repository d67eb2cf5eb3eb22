#include "station/weather/reader/weather_menu.h"

#include <gtest/gtest.h>

namespace station {
namespace {

TEST(WeatherMenuTest, ManualEntryFields) {
  struct Case {
    const char* name;
    ManualWeatherAnswers answers;
    bool metric;
    const char* wind_speed_temperature;
    const char* rest;
  };
  const Case cases[] = {
      {"full report",
       {"45", "10", "75", "60", "2", "132"},
       false,
       "_045/010/t 75",
       "/D 60b0132/R002/WX rept"},
      {"direction above 360 dropped",
       {"400", "5", "50", "", "", ""},
       false,
       "_000/005/t 50",
       "/WX rept"},
      {"north", {"360", "5", "50", "", "", ""}, false, "_360/005/t 50", "/WX rept"},
      {"snow", {"90", "3", "28", "", "2S", ""}, false, "_090/003/t 28", "s002/WX rept"},
      {"dew point not below the temperature",
       {"90", "3", "40", "41", "", ""},
       false,
       "_090/003/t 40",
       "/WX rept"},
      {"below zero", {"90", "3", "-5", "-12", "", ""}, false, "_090/003/t -5", "/D-12/WX rept"},
      {"metric speed", {"90", "100", "20", "", "", ""}, true, "_090/062/t 20", "/WX rept"},
      {"nothing given", {"", "", "", "", "", ""}, false, "_000/000/t  0", "/WX rept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ManualWeatherFields f = ManualWeatherText(c.answers, c.metric);
    EXPECT_EQ(f.wind_speed_temperature, c.wind_speed_temperature);
    EXPECT_EQ(f.rest, c.rest);
  }
}

}  // namespace
}  // namespace station
