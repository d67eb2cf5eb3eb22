/*
 * Turns weather-station records into the own weather report and keeps weather on the status line.
 * ReadWeather polls the second port in the manner of the set station type and hands the record to
 * the decoder, whose text goes into both the work record and own entry 0; a reading worth sending
 * can also pull the next position report forward. WeatherFollowUp shows entry 0, so it belongs
 * after the station update. The alarm station and the chosen weather station are indices in the
 * shared tables, -1 meaning none, and they steer the alarm step, key N and the repeated display.
 */
#include "station/weather/reader/station_weather.h"

#include <algorithm>
#include <cmath>

#include "station/core/lines/line_reader.h"
#include "station/decode/decode_context.h"
#include "station/decode/received_weather.h"
#include "station/symbols/unit_rules.h"
#include "station/tables/station_tables.h"
#include "station/weather/weather_texts.h"

namespace station {
namespace {

constexpr int kWeatherBoxColour = 9;
constexpr std::size_t kUltimeterKeepReading = 19;  // more than this waiting: read another line
constexpr double kLineTimeout_s = 1.0;
constexpr std::size_t kDavisSearchBytes = 1000;
constexpr std::size_t kDavisRecordBytes = 15;
constexpr double kDavisAnswerWait_s = 1.0;
constexpr double kDavisRestWait_s = 0.5;  // for the rest of a record that has begun
constexpr char kDavisStart = 1;
constexpr int kWeatherAlarmSound = 14;

bool IsDavis(const Settings& s) {
  return s.weather_station_type == wx_type::kDavis ||
         s.weather_station_type == wx_type::kDavisBarometer;
}

}  // namespace

// Works through a backlog so that the newest whole line is returned. With lines of 16 bytes, two
// of them and 7 bytes of a third make 39 waiting: the first read leaves 23, still above 19, the
// second leaves 7, and its line is the result. The unfinished tail stays for the next poll.
std::string WeatherPortReader::UltimeterRecord(platform::SerialPort& port) {
  std::string record;
  bool kept = false;
  // The line reader keeps what it took beyond the line: that waits too.
  while (port.Waiting() + partial_.size() > kUltimeterKeepReading) {
    record = ReadRawPortLine(port, clock_, partial_, kLineTimeout_s);
    kept = true;
  }
  if (!kept) record = ReadRawPortLine(port, clock_, partial_, kLineTimeout_s);
  return record;
}

std::string WeatherPortReader::DavisRecord(platform::SerialPort& port) {
  // Bytes from before the request are thrown away, or an old start byte could be taken for the
  // answer.
  port.Read(port.Waiting());
  port.Write(std::string("LOOP") + "\xff\xff" + "\r");
  clock_.Wait(kDavisAnswerWait_s);
  const std::string answer = port.Read(std::min(port.Waiting(), kDavisSearchBytes));
  const std::size_t start = answer.find(kDavisStart);
  if (start == std::string::npos) return {};
  std::string record = answer.substr(start + 1, kDavisRecordBytes);
  // A record caught half-way gets one more wait: with 2 bytes after the start byte, up to 13 more
  // are read, and a record that stays short is returned as empty.
  if (record.size() < kDavisRecordBytes) {
    clock_.Wait(kDavisRestWait_s);
    record += port.Read(std::min(port.Waiting(), kDavisRecordBytes - record.size()));
  }
  return record.size() == kDavisRecordBytes ? record : std::string();
}

StationWeather::StationWeather(WeatherEnv env, Screen& screen, PortLink& ports,
                               platform::Clock& clock, CursorCommands& cursor)
    : env_(env), screen_(screen), ports_(ports), clock_(clock), cursor_(cursor), reader_(clock) {}

// Built from the settings at each call, so limits changed in the menu hold from the next check.
WeatherAlarmLimits StationWeather::Limits() const {
  const Settings& s = env_.settings;
  return {s.wx_alarm_high_temp, s.wx_alarm_low_temp, s.wx_alarm_rain_tenths, s.wx_alarm_wind,
          s.wx_alarm_range_miles};
}

std::string StationWeather::ReadRecord(platform::SerialPort& port) {
  screen_.ShowStatusWarning("    Getting WX station data", kWeatherBoxColour);
  return IsDavis(env_.settings) ? reader_.DavisRecord(port) : reader_.UltimeterRecord(port);
}

void StationWeather::ReadWeather() {
  platform::SerialPort* port = ports_.SecondPort();
  if (port == nullptr) return;
  const std::string record = ReadRecord(*port);
  if (record.empty()) return;
  // A record of a length the decoder does not take is put on the status line, and the own record
  // stays as it was.
  if (!DecodableWeatherRecordLength(record.size())) {
    screen_.ShowStatusWarning(PrintableWeatherRecord(record), kWeatherBoxColour);
    return;
  }
  TakeOwnRecord(record);
}

void StationWeather::TakeOwnRecord(const std::string& record) {
  const Settings& s = env_.settings;
  const platform::DateTime now = clock_.Now();
  WeatherDecodeInput in;
  in.record = record;
  in.local = true;
  in.rain_gauge = s.rain_gauge_resolution;
  in.station_type = s.weather_station_type;
  in.ground_level_ft = s.average_ground_level_ft;
  in.minute = now.minute;
  in.hour = now.hour;
  in.wind_alarm_threshold_mph = s.wx_alarm_wind;
  const WeatherDecodeResult result = DecodeWeatherRecord(in, decode_);
  common::Record80& own = env_.loop.work_record;
  // The field is 37 wide, so blanks follow a shorter text. The six-digit time then goes into
  // columns 11-16 and 19-24, leaving the marks around it alone.
  own.PutField(44, 37, result.text);
  const std::string& time = env_.transmit.stamps.day_hour_minute;
  own.Put(11, time);
  own.Put(19, time);
  // The station update keeps a stored tail beyond a shorter text; the weather text owns
  // columns 44-80, so the own entry ends with its source code (what the transmit schedule
  // looks for) and not with the end of an older comment.
  env_.tables.plist[0].PutField(44, 37, result.text);
  if (result.worth_sending) BringOwnReportForward();
}

// A changed reading goes out now, unless the next own report is due within the position rate.
void StationWeather::BringOwnReportForward() {
  const double now = clock_.SecondsSinceMidnight();
  // With a rate of 60 seconds, a report due in 600 moves to now, while one due in 10 keeps its
  // time.
  if (env_.transmit.position_due_s - now > env_.settings.position_interval_s) {
    env_.transmit.position_due_s = now;
  }
}

void StationWeather::WeatherFollowUp() {
  ShowWeatherOf(env_.tables.plist[0]);
}

void StationWeather::ShowWeatherOf(const common::Record80& record) {
  const WeatherTexts t = WeatherDisplayTexts(record.From(44), env_.settings.metric);
  screen_.ShowStatusWarning(
      std::string(record.Mid(1, 9)) + t.wind + t.temperature + t.rain + t.pressure + t.gust,
      kWeatherBoxColour);
}

// A relayed record reads and changes nothing of the own station's weather history, so the
// decoder's shared adaptor serves the weather part too.
void StationWeather::Relayed(DecodeContext& ctx, const PacketHeader& header,
                             std::string_view text) {
  AdaptReceivedWeather(ctx, header, text);
}

void StationWeather::AlarmStep() {
  KeptIndices& kept = env_.tables.kept;
  const int index = kept.weather_alarm_station;
  if (index < 0) {
    // Forgetting the station here lets the same one be centred on again when its alarm comes back.
    alarm_shown_for_ = -1;
    return;
  }
  // Sounds before the check below, so the alert repeats while the map moves once for an alarm
  // station.
  screen_.Alert(kWeatherAlarmSound);
  if (alarm_shown_for_ == index) return;
  alarm_shown_for_ = index;
  kept.current_station = index;
  cursor_.CentreOnStation(index);
}

void StationWeather::NextWeatherStation() {
  Tables& t = env_.tables;
  int& chosen = t.kept.weather_display_station;
  // Entry 0 is the own station, so the P count is itself the last index and not one past it; the
  // table size caps it.
  const int last = std::min(t.p_count, static_cast<int>(t.plist.size()) - 1);
  for (int i = std::max(chosen + 1, 0); i <= last; ++i) {
    const char symbol = t.plist[static_cast<std::size_t>(i)].At(44);
    if (symbol != '_' && symbol != 'W') continue;
    chosen = i;
    t.kept.current_station = i;
    ShowWeatherOf(t.plist[static_cast<std::size_t>(i)]);
    cursor_.ShowStation(i);
    return;
  }
  chosen = -1;
  screen_.DrawStatusLine();
}

void StationWeather::WeatherStationUpdated(DecodeContext& ctx, int plist_index) {
  if (plist_index != env_.tables.kept.weather_display_station) return;
  ShowWeatherOf(ctx.state.work_record);
}

bool StationWeather::AlarmRaised(DecodeContext&, std::string_view report) {
  const common::Record80 record(report);
  // Position and weather are both taken from the report given, so what the tables hold of the own
  // or current station has no say.
  WeatherAlarmPlace place;
  place.latitude = RecordLatitude(record);
  place.longitude = RecordLongitude(record);
  place.centre_latitude = env_.view.centre_latitude;
  place.centre_longitude = env_.view.centre_longitude;
  return WeatherAlarmColour(record, place, Limits(), 0) == kWeatherAlarmColour;
}

}  // namespace station
