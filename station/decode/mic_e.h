// Mic-E: the latitude and three message bits travel in the destination, the longitude, speed,
// course and symbol in bytes of the information field. The decoder rewrites the line into an
// ordinary time-stamped report.
//
//   AB1CD>SUPRTW:<29>d+N<30><+>Hello   (bytes: longitude 72 15.50, SP 2, DC 32, SE 15, ">")
//   -> AB1CD>SUPRTW:@221530/3502.47N/17215.50W>215/023 Hello   (north, west, 100 added)
#pragma once

#include <string>
#include <string_view>

namespace station {

struct MicEResult {
  bool valid = false;       // false: not a Mic-E position; the line is left as it was
  int message_code = 0;     // 0-7
  std::string status_text;  // "Off duty...." .. "EMERGENCY !!"
  std::string telemetry;    // "T#MIC,nnn,nnn,nnn,nnn,---" or empty
  bool Alarm() const { return valid && message_code >= 6; }
};

// The status text of a message code (0-7).
std::string_view MicEStatusText(int code);

// Decodes the Mic-E packet in `line` (header ending at `header_end`) with the six destination
// characters; `label` is "MIC" or "OLD"; `own_time_stamp` the station's 7-character stamp.
// Destinations shorter than six characters or not made of digits and shifted digits, an
// information field too short for the fields read, or bytes outside 28-127 give an invalid
// result and leave the line untouched.
MicEResult DecodeMicE(std::string_view destination, std::string& line, long header_end,
                      std::string_view label, std::string_view own_time_stamp);

}  // namespace station
