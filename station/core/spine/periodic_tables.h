// The tables' steps of the periodic pass: the hour tick of the HEARD LOG and the ALL-list log
// save the tables ask for before they would lose a line that was never logged.
#pragma once

#include <functional>
#include <string>

#include "platform/clock/clock.h"
#include "platform/files/station_dir.h"
#include "station/core/state/clock_stamps.h"
#include "station/core/state/settings.h"
#include "station/tables/tables_data.h"

namespace station {

// The plain local clock stamps, for a station without the transmit part (the batch decoder).
void DefaultClockStamps(ClockStamps& stamps, const Settings& settings,
                        const platform::DateTime& now);

// The hour of the day-hour-minute stamp (its characters 3-4).
int StampHour(const ClockStamps& stamps);

// Runs the hour tick when the stamp's hour is not the label of the current HEARD LOG column
// (or the tables made one due); `traffic_tick` writes the traffic log's time-tick line.
void HourTickStep(Tables& tables, const ClockStamps& stamps,
                  const std::function<void()>& traffic_tick);

// "LOGS\BL" + DDHHMM + ".LOG", "LOGS\DX..." in DX mode.
std::string AllListLogName(const Settings& settings, const ClockStamps& stamps);

// When the tables ask for it, appends the ALL lines not logged yet (trailing blanks removed)
// to the ALL-list log and marks them logged. A failed write keeps the lines for the next save
// (the next ALL line asks again) and throws StationError kPathNotFound with the file name.
void AllListLogStep(Tables& tables, const Settings& settings, const ClockStamps& stamps,
                    const platform::StationDir& files);

}  // namespace station
