/*
 * Checks two pieces of the weather menu that need no screen or keys: the text built from typed
 * weather answers, and the loading of NWS positions into the tables with a drawing call for a
 * station as it loads.
 */
#include "station/weather/reader/weather_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // The columns are the six answers in the order direction, speed, temperature, dew point, rain,
  // pressure, then the metric switch and the two expected texts. In the metric row 100 / 1.61 is
  // 62.1, rounded to 062.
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

// Each NWS station is drawn as it loads: shown ones share one entry, so drawing them only at
// the end would show the last alone.
TEST(WeatherMenuTest, NwsStationsAreDrawnOneByOneAsTheyLoad) {
  // Notes the index together with the identifier the entry holds at that moment, since a shared
  // entry is overwritten by the next station.
  class Drawn : public TransmitServices {
   public:
    explicit Drawn(const Tables& t) : tables_(t) {}
    void RedrawOwnSymbol() override {}
    void RefreshOwnBeaconLine() override {}
    void ShowHelpFile(std::string_view) override {}
    void ListCursorPrompt() override {}
    void RedrawObject(int index) override {
      drawn.push_back(std::to_string(index) + " " +
                      std::string(tables_.plist[static_cast<std::size_t>(index)].Mid(1, 5)));
    }
    std::vector<std::string> drawn;

   private:
    const Tables& tables_;
  };
  const std::string positions =
      "KDCA   3851 07702  Washington National\r\n"
      "KBWI   3910 07640  Baltimore\r\n"
      "KLAX   3356 11824  Los Angeles\r\n"  // outside the window
      "KIAD   3857 07727  Dulles\r\n";
  for (const bool keep : {false, true}) {
    Tables t;
    // With 4 stations present, the first free entry is 5. Kept stations take 5, 6 and 7 and raise
    // the count to 7; shown ones take turns in 5 and the count stays 4.
    t.p_count = 4;
    t.latest_count = 2;
    Drawn draw(t);
    LoadNwsStations(positions, {39, 77, 64}, {"251200 ", "251200"}, keep, t, &draw);
    const std::vector<std::string> want =
        keep ? std::vector<std::string>{"5 KDCA ", "6 KBWI ", "7 KIAD "}
             : std::vector<std::string>{"5 KDCA ", "5 KBWI ", "5 KIAD "};
    EXPECT_EQ(draw.drawn, want) << (keep ? "kept" : "shown");
    EXPECT_EQ(t.p_count, keep ? 7 : 4);
  }
  // A fresh table starts empty, so the three stations inside the window make the count 3.
  Tables t;  // not on the map: loaded, nothing drawn
  LoadNwsStations(positions, {39, 77, 64}, {"251200 ", "251200"}, true, t, nullptr);
  EXPECT_EQ(t.p_count, 3);
}

}  // namespace
}  // namespace station
