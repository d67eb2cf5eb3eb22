// The station's weather part: the weather station on the second port (its poll fills the own
// record's weather text, and the own report goes out sooner when the weather changed), the
// received weather reports the decoder hands over (relayed station data, the alarm check),
// and the weather on the status line.
//
//   poll (Ultimeter):  "\n#4647800000000"  ->  own record columns 44-80
//   "_090/025/T064/R...p...g062UII" status line:       "KB3WX    090:025 MPH 064.F ..." in a
//   colour-9 box
#pragma once

#include <string>

#include "platform/clock/clock.h"
#include "station/core/links/command_links.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/settings.h"
#include "station/decode/decode_links.h"
#include "station/maps/map_view.h"
#include "station/tables/tables_data.h"
#include "station/transmit/transmit_state.h"
#include "station/weather/weather_alarm.h"
#include "station/weather/weather_record.h"

namespace station {

// What the weather part reads and writes of the others' state.
struct WeatherEnv {
  Settings& settings;
  Tables& tables;
  LoopState& loop;
  TransmitState& transmit;  // the next position report, the clock stamps
  MapView& view;            // the alarm range is around its centre; the alarm moves the cursor
};

// Reads one weather-station record from the port: what waits, with short limits, so that a
// silent or chattering station never holds the program up.
class WeatherPortReader {
 public:
  explicit WeatherPortReader(platform::Clock& clock) : clock_(clock) {}
  // The last complete line (with the line feed that ended the one before as its first
  // character).
  std::string UltimeterRecord(platform::SerialPort& port);
  // Sends LOOP, waits a second, and takes the 15 bytes after the start byte 1; empty when the
  // station does not answer.
  std::string DavisRecord(platform::SerialPort& port);

 private:
  platform::Clock& clock_;
  std::string partial_;
};

class StationWeather final : public WeatherReader,
                             public WeatherReports,
                             public WeatherStatusDisplay {
 public:
  // `cursor` moves the map to the alarm station and shows the chosen weather station.
  StationWeather(WeatherEnv env, Screen& screen, PortLink& ports, platform::Clock& clock,
                 CursorCommands& cursor);

  // The main loop's weather step: one record into WorkRecord ...
  void ReadWeather() override;
  // ... and, after the station update, the own weather on the status line.
  void WeatherFollowUp() override;

  void Relayed(DecodeContext& ctx, const PacketHeader& header, std::string_view text) override;
  bool AlarmRaised(DecodeContext& ctx, std::string_view report) override;

  // The periodic alarm step: while a received report's weather raised the alarm, alert 14 at
  // every pass; the first time, the station becomes current and the map is centred on it.
  void AlarmStep();

  // Key N: the next weather station ("_" or "W") after the chosen one becomes the chosen one,
  // its weather on the status line and its station display shown; after the last, none.
  void NextWeatherStation();
  // The decoder stored a report of the chosen weather station (the record in WorkRecord):
  // its weather on the status line again.
  void WeatherStationUpdated(DecodeContext& ctx, int plist_index) override;

  // The weather of a station record on the status line.
  void ShowWeatherOf(const common::Record80& record);
  WeatherAlarmLimits Limits() const;
  WeatherDecodeState& DecodeState() { return decode_; }
  const MapView& View() const { return env_.view; }

 private:
  std::string ReadRecord(platform::SerialPort& port);
  void TakeOwnRecord(const std::string& record);
  void BringOwnReportForward();

  WeatherEnv env_;
  Screen& screen_;
  PortLink& ports_;
  platform::Clock& clock_;
  CursorCommands& cursor_;
  WeatherPortReader reader_;
  WeatherDecodeState decode_;
  int alarm_shown_for_ = -1;  // the alarm station the cursor was moved to
};

}  // namespace station
