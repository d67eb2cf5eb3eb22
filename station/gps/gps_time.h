// GPS time: the time stamp a GGA or RMC time field gives, and the correction that locks the
// PC clock's minutes and seconds to the GPS.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/clock.h"

namespace station::gps {

// The day of `pc` with the UTC time field "hhmmss[.ss]": when the PC clock keeps local time
// and the UTC hour plus the time zone is below 0, the UTC date is already the next calendar
// day. Returns the 8 characters of columns 18-25, "@DDHHMMz", or "*******/" when the field is
// missing or not a time.
std::string GpsTimeStamp(std::string_view time_field, const platform::DateTime& pc,
                         bool pc_clock_utc, double time_zone_h);

// The smallest correction, in seconds (-1800..+1800), that gives the PC clock the minutes and
// seconds of the GPS time field while it keeps its hour; nothing when the field is not a time.
std::optional<double> MinuteLockCorrection(std::string_view time_field,
                                           const platform::DateTime& pc);

}  // namespace station::gps
