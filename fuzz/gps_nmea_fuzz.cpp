// NMEA sentences from a GPS or off the air: each input line goes through the parser, as the
// own GPS's sentence and as another station's (with the sentence further into the packet), on
// one set of tables so that a full P-List and a pending update are reached too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "station/gps/arnav.h"
#include "station/gps/nmea_parser.h"
#include "station/gps/nmea_replay.h"
#include "station/gps/satellite_sky.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  station::Tables tables;
  tables.plist[0].Assign("N0CALL    251200 @251200/4800.00N/01100.00E>000/000");
  station::PendingOwnUpdate pending;
  station::Settings settings;
  // The error check on, so corrected positions of other stations are tried too.
  settings.gps_error_check = true;
  settings.reference_lat_deg = 48;
  settings.reference_lon_deg = -11;
  station::gps::GpsError gps_error;
  station::gps::NmeaParser parser(tables, pending, settings, gps_error);
  station::gps::NmeaMoment moment;
  moment.pc = {2026, 4, 30, 20, 30, 0};
  moment.day_time_field = "302030 ";
  moment.own_time_stamp = "302030/";
  bool fix_taken = false;
  const station::gps::NmeaReplayClock replay_clock{moment.pc, "302030 ", false, -5};
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  int n = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(start, end - start);
    moment.seconds = 1 + 0.5 * n;
    parser.Parse({line, 0, "N0CALL", true, true}, moment, fix_taken);
    const std::string call = "W" + std::to_string(n % 120) + "FUZ-" + std::to_string(n % 17);
    const std::size_t dollar = line.find('$');
    parser.Parse(
        {line, dollar == std::string::npos ? 0 : static_cast<long>(dollar), call, false, false},
        moment, fix_taken);
    // The satellite view's reading of the same line: every satellite it keeps is plotted
    // inside the sky and its bar inside the frame.
    if (const auto satellites = station::gps::ParseGsv(line)) {
      for (const auto& sat : *satellites) {
        const auto p = station::gps::SkyPosition(sat.elevation_deg, sat.azimuth_deg, 0.729);
        if (!(std::fabs(p.x - station::gps::kSkyCentreX) <= station::gps::kSkyRadius + 1e-6))
          __builtin_trap();
        if (const auto bar = station::gps::SignalBarOf(sat)) {
          if (bar->top < station::gps::kBarTop ||
              bar->x + station::gps::kBarWidth > station::gps::kBarRight)
            __builtin_trap();
        }
      }
    }
    // The replay's conversion of a raw NMEA file line: a record, or the line unchanged.
    const std::string record = station::gps::NmeaLineToRecord(line, replay_clock);
    if (record != line && record.size() < line.size() + 17) __builtin_trap();
    // ARNAV: the line as the burst's first (with a start character) and as a later one.
    station::gps::ArnavFix arnav;
    station::gps::ArnavPacketLatitude(line, 1, arnav);
    station::gps::ApplyArnavLine(line, arnav);
    if (station::gps::ArnavReportText(arnav, "302030z", '\'').size() > 60) __builtin_trap();
    if (n % 3 == 0) fix_taken = false;
    ++n;
    start = end + 1;
  }
  return 0;
}
