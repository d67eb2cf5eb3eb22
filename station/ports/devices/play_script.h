// The play file of the stand-in TNC: one monitor line per line, or "@SECONDS" to wait.
//
//   # demo log, made by make_demo_log.py      <- comment, not sent
//   @2.5                                     <- wait two and a half seconds
//   W3ABC>KOVA,WIDE*:!3854.12N/07702.45W>    <- sent as it is, followed by a carriage return
//   K3XYZ>KOVA:bad\x1Cbyte                   <- \xNN stands for any byte a text file cannot hold
//
// Empty lines are skipped; a line that must begin with "#" or "@" starts with \x23 or \x40.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tncsim {

struct PlayItem {
  enum class Kind { kLine, kWait };
  Kind kind = Kind::kLine;
  std::string line;   // the bytes to send (without the carriage return)
  double wait_s = 0;  // for kWait
};

std::vector<PlayItem> ParsePlayScript(std::string_view text);

// Replaces each \xNN (two hex digits) by its byte; any other backslash stays as it is.
std::string UnescapeBytes(std::string_view text);

// A received line as the record file shows it: control characters as ^C, bytes above 126 as
// \xNN.
std::string EscapeForRecord(std::string_view line);

// One record line: seconds since midnight with three decimals, TAB, "cmd" or "conv", TAB, line.
std::string FormatRecordLine(double seconds_since_midnight, bool command_mode,
                             std::string_view line);
// A control-line change the station made, in the same form with the mode "line":
// "43200.000\tline\tDTR off".
std::string FormatControlLine(double seconds_since_midnight, std::string_view line);
// The same with a mode of the caller's ("kiss", "login", "packet", ...).
std::string FormatTaggedLine(double seconds_since_midnight, std::string_view tag,
                             std::string_view line);

}  // namespace tncsim
