/*
 * Runs the weather menu: it sets alarm limits and map labels, takes weather typed by hand, sends a
 * weather query and loads NWS files. The choices change the settings and tables shared with the
 * rest of the station, and the map is redrawn when it is on display. Typed weather goes straight
 * into own entry 0, with free text in the own latest entry, before the reports are restarted. NWS
 * files are read whole and then applied line by line to the station tables.
 */
#include "station/weather/reader/weather_menu.h"

#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "common/text_lines.h"
#include "station/tables/station_tables.h"
#include "station/transmit/paths.h"
#include "station/transmit/report_texts.h"
#include "station/transmit/scheduler.h"
#include "station/weather/nws_data.h"
#include "station/weather/weather_texts.h"

namespace station {
namespace {

constexpr const char* kWeatherMenuText =
    "WEATHER:  Alarms, Displays..., Enter, Metric, NWS..., Query";
constexpr const char* kDisplaysMenuText =
    "WX DISPLAYS:  JustW, OtherWXsyms, Calls, Baro, Temps, Winds";
constexpr const char* kAlarmsMenuText =
    "Change settings: HighT, LowT, Rain, Wind, rAnge, CLEAR-alarm, ZeroRn";
constexpr const char* kWeatherQuery = "?WX?";
constexpr int kAlarmsLineColour = 9;
constexpr const char* kNwsMenuText =
    "NWS COMMANDS:  Add-NWSstns-to-PList, Load-NWSdata, Show-NWSstns";
constexpr const char* kNwsDataFile = "NWSDATA.TXT";
constexpr const char* kNwsPositionsFile = "SYSTEM\\NWSposns.dat";

// A whole number right-aligned in `width` characters with blanks ("-5" keeps its sign).
std::string SpacePadded(double value, std::size_t width) {
  // The fraction is cut off toward zero, so 72.9 gives " 72". Blanks around the formatted number
  // are trimmed first, or they would count toward the width.
  const std::string digits(common::Trim(common::FormatNumber(std::trunc(value))));
  return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

// Pads the typed text and not a parsed number: "45" becomes "045" and an empty answer "000". Text
// already as long as the width stays whole.
std::string ZeroPadded(std::string_view answer, std::size_t width) {
  std::string text(common::Trim(answer));
  return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

}  // namespace

// Builds the two parts of the own weather text. With answers of normal length the first has 13
// characters, such as "_045/010/t 75", and the second fits its 24 columns even with dew point,
// pressure and rain: "/D 60b0132/R002/WX rept" has 23.
ManualWeatherFields ManualWeatherText(const ManualWeatherAnswers& a, bool metric) {
  std::string direction = a.direction;
  // A direction of 400 is dropped and comes out as 000, while 360 stays as north.
  if (common::ParseNumber(direction) > 360) direction.clear();
  std::string speed = a.speed;
  // Kilometres become miles, so 100 gives 062. An empty answer is left for the padding below to
  // turn into 000.
  if (metric && !speed.empty()) {
    speed = WeatherDigits(std::round(common::ParseNumber(speed) / 1.61), 3);
  }
  const double temperature = common::ParseNumber(a.temperature);
  ManualWeatherFields out;
  out.wind_speed_temperature = "_" + ZeroPadded(direction, 3) + "/" + ZeroPadded(speed, 3) + "/t" +
                               SpacePadded(temperature, 3);
  // A dew point counts when it is given and lies below the temperature: 60 at 75 is written, 41 at
  // 40 is left out.
  if (!a.dew_point.empty() && common::ParseNumber(a.dew_point) < temperature) {
    out.rest += "/D" + SpacePadded(common::ParseNumber(a.dew_point), 3);
  }
  if (!a.pressure.empty()) out.rest += "b" + ZeroPadded(a.pressure, 4);
  std::string rain(common::Trim(a.rain));
  if (!rain.empty()) {
    // A final S marks snow and is removed before padding, so "2S" gives "s002" and a plain "2"
    // gives "/R002". The trim above keeps a trailing blank from hiding the S.
    const bool snow = rain.back() == 'S' || rain.back() == 's';
    if (snow) rain.pop_back();
    out.rest += (snow ? "s" : "/R") + ZeroPadded(rain, 3);
  }
  out.rest += "/WX rept";
  return out;
}

WeatherMenu::WeatherMenu(Screen& screen, StationWeather& weather, TransmitEnv& transmit,
                         MapDrawer& map, const platform::StationDir* files)
    : screen_(screen), weather_(weather), transmit_(transmit), map_(map), files_(files) {}

// True means the key was used here; for other keys nothing happens and false is returned.
bool WeatherMenu::HandleKey(const std::string& key) {
  if (key == "W") {
    Menu();
    return true;
  }
  if (key == "N") {
    NextWeatherStation();
    return true;
  }
  return false;
}

void WeatherMenu::Menu() {
  Settings& s = transmit_.st.settings;
  const std::string answer = screen_.AskKey(kWeatherMenuText);
  if (answer == "A") {
    AlarmsLine();
  } else if (answer == "D") {
    DisplaysMenu();
  } else if (answer == "E") {
    ManualEntry();
  } else if (answer == "M") {
    // The switch also decides the units of the weather on the status line and how a typed wind
    // speed is read.
    s.metric = !s.metric;
    RedrawMap();
  } else if (answer == "N") {
    NwsMenu();
  } else if (answer == "Q") {
    ChoosePacketPath(transmit_);
    transmit_.link.SendPacketLine(2, kWeatherQuery);
  }
}

std::string WeatherMenu::AlarmsText() const {
  const Settings& s = transmit_.st.settings;
  return " WEATHER ALARMS: HighT" + common::FormatNumber(s.wx_alarm_high_temp) + "  LowT" +
         common::FormatNumber(s.wx_alarm_low_temp) + "  Rain" +
         common::FormatNumber(s.wx_alarm_rain_tenths) + "  Wind" +
         common::FormatNumber(s.wx_alarm_wind) + "  rAnge" +
         common::FormatNumber(s.wx_alarm_range_miles);
}

void WeatherMenu::AlarmsLine() {
  Settings& s = transmit_.st.settings;
  screen_.ShowStatusWarning(AlarmsText(), kAlarmsLineColour);
  const std::string answer = screen_.AskKey(kAlarmsMenuText);
  if (answer == "H") {
    screen_.AskNumber("High TEMP limit", s.wx_alarm_high_temp);
  } else if (answer == "L") {
    screen_.AskNumber("Low TEMP limit", s.wx_alarm_low_temp);
  } else if (answer == "R") {
    screen_.AskNumber("Rain limit in 10ths", s.wx_alarm_rain_tenths);
  } else if (answer == "W") {
    screen_.AskNumber("Wind alarm threshold", s.wx_alarm_wind);
  } else if (answer == "A") {
    screen_.AskNumber("Range in miles", s.wx_alarm_range_miles);
  } else if (answer == "Z") {
    // This is the live decoding state of the own weather station, so the next poll already works
    // with the restarted rain history.
    weather_.DecodeState().RestartRainHistory();
  } else {
    // Takes CLEAR and any answer not listed above. The alarm step reads -1 as no alarm, which ends
    // the repeated alert.
    transmit_.st.tables.kept.weather_alarm_station = -1;
  }
  // The text is built again from the settings, so the operator sees the limits as they now stand.
  screen_.ShowStatusWarning(AlarmsText(), kAlarmsLineColour);
}

void WeatherMenu::DisplaysMenu() {
  Settings& s = transmit_.st.settings;
  const std::string answer = screen_.AskKey(kDisplaysMenuText);
  if (answer == "J") {
    s.wx_just_w = !s.wx_just_w;
  } else if (answer == "O") {
    s.other_wx_symbols = !s.other_wx_symbols;
  } else if (answer == "C") {
    s.wx_label_kind = static_cast<double>(WeatherLabelMode::kCalls);
  } else if (answer == "W") {
    s.wx_label_kind = static_cast<double>(WeatherLabelMode::kWinds);
  } else if (answer == "T") {
    s.wx_label_kind = static_cast<double>(WeatherLabelMode::kTemperatures);
  } else if (answer == "B") {
    s.wx_label_kind = static_cast<double>(WeatherLabelMode::kPressures);
  } else {
    // An answer that changes nothing skips the redraw below.
    return;
  }
  RedrawMap();
}

// On another display nothing is drawn; the changed settings and tables stay as they are.
void WeatherMenu::RedrawMap() {
  if (transmit_.screen.DisplayName() == "MAP") map_.DrawMap();
}

void WeatherMenu::ManualEntry() {
  Settings& s = transmit_.st.settings;
  ManualWeatherAnswers a;
  a.direction = screen_.AskText("Enter Wind direction");
  a.speed = screen_.AskText("Enter Wind speed");
  a.temperature = screen_.AskText("Enter Temperature");
  a.dew_point = screen_.AskText("Enter DewPoint");
  a.rain = screen_.AskText("Rain (100ths) in last hour (If SNOW then INCHES(CM) & end with S)");
  a.pressure = screen_.AskText("Barometric Pressure in tenths of Millibars (last 4 digits)");
  const ManualWeatherFields fields = ManualWeatherText(a, s.metric);
  Tables& t = transmit_.st.tables;
  common::Record80& own = t.plist[0];
  const ClockStamps& stamps = transmit_.st.transmit.stamps;
  RefreshOwnTimeStamp(own, stamps);
  // The first part covers columns 44-56 and the second 57-80. Writing the second as a field of 24
  // blanks out what an older, longer comment left there.
  own.Put(44, fields.wind_speed_temperature);
  own.PutField(57, 24, fields.rest);

  const std::string other = screen_.AskTextAsTyped("Enter any other WX conditions: ");
  // The own identifier in columns 1-9 finds the latest entry. Without one, the extra text typed
  // above is not stored.
  const int latest = FindLatest(t, own.Mid(1, 9));
  if (latest >= 0) {
    common::Record80& entry = t.latest[static_cast<std::size_t>(latest)];
    // Columns 1-10 are kept, the time and a blank fill 11-17, "@" is 18, the second time 19-24,
    // "/" 25, and the typed text starts at 26. The string is complete before Assign replaces the
    // entry it is partly taken from.
    entry.Assign(std::string(entry.Mid(1, 10)) + stamps.day_time_field + "@" +
                 stamps.day_hour_minute + "/" + other);
  }
  // Comes after both entries are written, so the new weather is in place when the reports are
  // restarted.
  RestartPositionAndStatusAfterWeather(transmit_);
  if (transmit_.screen.DisplayName() == "MAP") transmit_.services.RedrawOwnSymbol();
  weather_.ShowWeatherOf(own);
}

void WeatherMenu::NwsMenu() {
  const std::string answer = screen_.AskKey(kNwsMenuText);
  if (answer == "L") {
    LoadNwsObservations();
  } else if (answer == "A" || answer == "S") {
    // A keeps the stations as new P-List entries; S shows them one after another in a single entry
    // that is not counted.
    LoadNwsPositionsFile(answer == "A");
  }
}

void WeatherMenu::LoadNwsObservations() {
  std::string name = screen_.AskText("Enter filename for NWS data if other than NWSDATA.TXT");
  if (name.empty()) name = kNwsDataFile;
  screen_.ShowStatusWarning("Parsing NWS data for all stations in P-List...", colour::kYellow);
  // A missing station directory is treated like a file that cannot be read, so both end in the
  // message below with the tables untouched.
  const std::optional<std::string> text = files_ ? files_->ReadFile(name) : std::nullopt;
  if (!text) {
    screen_.ShowStatusWarning(" Cannot read the NWS data file " + name, colour::kRed);
    return;
  }
  ApplyNwsObservations(*text, transmit_.st.tables);
  RedrawMap();
  screen_.ShowStatusWarning("NWS done.", colour::kYellow);
}

void WeatherMenu::NextWeatherStation() {
  weather_.NextWeatherStation();
}

// The bounds are worked out once for the whole file. A line that yields no entry is passed over,
// while a full table ends the load, leaving the stations loaded so far. A null `draw` loads
// without drawing.
void LoadNwsStations(std::string_view text, const NwsWindow& window, const NwsStamps& stamps,
                     bool keep, Tables& tables, TransmitServices* draw) {
  const NwsBounds bounds = NwsWindowBounds(window);
  for (const std::string_view line : common::SplitTextLines(text)) {
    const NwsPositionResult r = LoadNwsPosition(line, bounds, stamps, keep, tables);
    if (r.table_full) break;
    // Each station appears as it loads, so a shown (not kept) one is seen before the next
    // takes its entry.
    if (r.index && draw) draw->RedrawObject(*r.index);
  }
}

void WeatherMenu::LoadNwsPositionsFile(bool keep) {
  screen_.ShowStatusWarning("Loading P-List with POSITIONS of all NWS stations in range...",
                            colour::kYellow);
  const std::optional<std::string> text =
      files_ ? files_->ReadFile(kNwsPositionsFile) : std::nullopt;
  if (!text) {
    screen_.ShowStatusWarning(std::string(" Cannot read ") + kNwsPositionsFile, colour::kRed);
    return;
  }
  const MapView& view = weather_.View();
  const ClockStamps& stamps = transmit_.st.transmit.stamps;
  // Decides whether stations are drawn as they load; on another display the tables are filled just
  // the same.
  const bool on_map = transmit_.screen.DisplayName() == "MAP";
  // The window is the current map view, its centre and range, so moving or zooming the map changes
  // which stations load.
  LoadNwsStations(*text, {view.centre_latitude, view.centre_longitude, view.range},
                  {stamps.day_time_field, stamps.day_hour_minute}, keep, transmit_.st.tables,
                  on_map ? &transmit_.services : nullptr);
  screen_.ShowStatusWarning("NWS Done.", colour::kYellow);
}

}  // namespace station
