/*
 * Builds the plain clock stamps and runs the two table steps that depend on them. The
 * day-hour-minute stamp links these: its hour decides whether the HEARD LOG ticks, and its full
 * text names the ALL-list log, so stamps must be current before either step runs.
 */
#include "station/core/spine/periodic_tables.h"

#include <cstdio>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/core/state/errors.h"
#include "station/tables/station_tables.h"

namespace station {

void DefaultClockStamps(ClockStamps& stamps, const Settings& settings,
                        const platform::DateTime& now) {
  char dhm[16];
  // The remainders hold each field to two digits: day 7 at 14:05 gives "071405", from which
  // StampHour reads 14.
  std::snprintf(dhm, sizeof dhm, "%02d%02d%02d", now.day % 100, now.hour % 100, now.minute % 100);
  stamps.day_hour_minute = dhm;
  stamps.day_time_field = stamps.day_hour_minute + " ";
  stamps.time_stamp = stamps.day_hour_minute + (settings.pc_clock_utc ? "z" : "/");
}

int StampHour(const ClockStamps& stamps) {
  return static_cast<int>(common::ParseNumber(common::Mid(stamps.day_hour_minute, 3, 2)));
}

void HourTickStep(Tables& tables, const ClockStamps& stamps,
                  const std::function<void()>& traffic_tick) {
  const int hour = StampHour(stamps);
  if (HourTickDue(tables, hour)) HourTick(tables, hour, traffic_tick);
}

std::string AllListLogName(const Settings& settings, const ClockStamps& stamps) {
  return std::string("LOGS\\") + (settings.dx_mode ? "DX" : "BL") + stamps.day_hour_minute + ".LOG";
}

void AllListLogStep(Tables& tables, const Settings& settings, const ClockStamps& stamps,
                    const platform::StationDir& files) {
  if (!tables.all_log_due) return;
  // Cleared before the write, so a failed save is not retried on every pass.
  tables.all_log_due = false;
  std::string text;
  for (const common::Record80& line : AllLinesToLog(tables)) {
    text += line.Trimmed();
    text += "\r\n";
  }
  const std::string name = AllListLogName(settings, stamps);
  std::string error;
  if (!text.empty() && !files.AppendFile(name, text, error)) {
    // Throwing here skips MarkAllLogged, which keeps the lines unlogged. With no lines, no file is
    // touched.
    throw StationError(ErrorKind::kPathNotFound, name);
  }
  MarkAllLogged(tables);
}

}  // namespace station
