// ARNAV position data: a unit sharing the TNC port sends a burst of short lines after a start
// character (STX); the station turns them into one position report of its own.
//
//   <STX>zAN 38 5371            "A": latitude, hemisphere at 2, degrees from 4, then minutes
//   BW 077 0218                 "B": longitude           and hundredths
//   C090  D045  @b 01200        course, speed, "@b" the altitude in feet
//   WDCA   N 38 5145 W 077 0218 a waypoint (more than 25): name 2-6, latitude 10-16 (N/S at 8),
//                               longitude 20-27 (E/W at 18)
//   -> @251530z3853.71N/07702.18W'090/045/A=001200/ARNAV data
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace station::gps {

struct ArnavFix {
  std::string latitude = "0000.00N";    // DDMM.hh and the hemisphere
  std::string longitude = "00000.00W";  // DDDMM.hh and the hemisphere
  std::string course = "000";
  std::string speed = "000";
  std::string altitude;  // "/A=0" and five digits, when the unit sent one
};

// The latitude carried in the first line itself, when the character two after the marker (the
// STX, 1-based) is "A": hemisphere at marker+3, degrees at +5, minutes at +8, hundredths at +10.
void ArnavPacketLatitude(std::string_view line, long marker, ArnavFix& fix);

// One line of the burst into the fix; a waypoint line gives its own packet line
// ("NAME>KOVA:!DDMM.hhN/DDDMM.hhWoWayPoint"). Lines that do not read are left out.
std::optional<std::string> ApplyArnavLine(std::string_view line, ArnavFix& fix);

// The report the burst becomes: "@", the own time stamp, the position with the symbol, course
// "/" speed, the altitude and "/ARNAV data".
std::string ArnavReportText(const ArnavFix& fix, std::string_view own_time_stamp, char symbol);

}  // namespace station::gps
