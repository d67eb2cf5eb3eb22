// The WEATHER menu (key W) and the next weather station (key N).
//
// The station chosen for the status-line weather is the tables' kept weather display station
// (-1 = none), so moving entries keeps it.
//
//   "WEATHER:  Alarms, Displays..., Enter, Metric, NWS..., Query"
//     A  the alarms line: HighT, LowT, Rain, Wind, rAnge, CLEAR-alarm, ZeroRn
//     D  "WX DISPLAYS:  JustW, OtherWXsyms, Calls, Baro, Temps, Winds", then the map redrawn
//     E  the own weather typed in: wind, speed, temperature, dew point, rain or snow, pressure
//     M  metric units on or off, then the map redrawn
//     N  "NWS COMMANDS:  Add-NWSstns-to-PList, Load-NWSdata, Show-NWSstns": the observations
//        (L) into the NWS stations of the P-List; the stations in range kept (A) or shown (S)
//     Q  the weather query "?WX?"
#pragma once

#include <string>

#include "platform/files/station_dir.h"

#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/transmit/transmit_env.h"
#include "station/weather/nws_data.h"
#include "station/weather/reader/station_weather.h"

namespace station {

class WeatherMenu final : public KeyHandler {
 public:
  // `files` may be null (no station directory): the NWS data then cannot be read.
  WeatherMenu(Screen& screen, StationWeather& weather, TransmitEnv& transmit, MapDrawer& map,
              const platform::StationDir* files);

  bool HandleKey(const std::string& key) override;

  void Menu();
  void AlarmsLine();
  void DisplaysMenu();
  void ManualEntry();
  void NextWeatherStation();
  void NwsMenu();
  void LoadNwsObservations();
  void LoadNwsPositionsFile(bool keep);

 private:
  std::string AlarmsText() const;
  void RedrawMap();

  Screen& screen_;
  StationWeather& weather_;
  TransmitEnv& transmit_;
  MapDrawer& map_;
  const platform::StationDir* files_;
};

// The manual entry's fields from the answers (empty = not given); exposed for its table test.
struct ManualWeatherAnswers {
  std::string direction, speed, temperature, dew_point, rain, pressure;
};
struct ManualWeatherFields {
  std::string wind_speed_temperature;  // from column 44: "_045/010/t 75"
  std::string rest;                    // from column 57: "/D 60b0132/R002/WX rept"
};
ManualWeatherFields ManualWeatherText(const ManualWeatherAnswers& a, bool metric);

// NWS-A and NWS-S: the NWS stations of a positions file inside the window become P-List
// entries (kept or only shown), each drawn through `draw` as it loads (null: the map is not
// shown).
void LoadNwsStations(std::string_view text, const NwsWindow& window, const NwsStamps& stamps,
                     bool keep, Tables& tables, TransmitServices* draw);

}  // namespace station
