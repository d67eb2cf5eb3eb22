// One line of a raw NMEA text file as a station record for the track replay:
//
//   $GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A
//   ->           251200 @251235z4807.03N/01131.00E/084/022$GPRMC,123519,A,...
//
// Ten blanks (no callsign), the day-and-time field, the sentence's time stamp, the position
// text, "/", the course and speed, then the whole sentence. A VTG line carries only course and
// speed, so its parts move left. A line that cannot be converted (another sentence, a field
// missing, a void fix, a bad checksum) is left as it is.
#pragma once

#include <string>
#include <string_view>

#include "platform/clock/clock.h"

namespace station::gps {

struct NmeaReplayClock {
  platform::DateTime pc;
  std::string day_time_field;  // "DDHHMM " (columns 11-17)
  bool pc_clock_utc = false;
  double time_zone_h = 0;
};

std::string NmeaLineToRecord(std::string_view line, const NmeaReplayClock& clock);

}  // namespace station::gps
