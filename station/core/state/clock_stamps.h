// The clock texts of the own reports, rebuilt from the PC clock at start-up and at every
// periodic pass. Many parts read them (the configuration's own lines, the log names, the
// transmitted formats), so they live with the shared state.
#pragma once

#include <string>

namespace station {

struct ClockStamps {
  std::string day_hour_minute = "010000";  // DDHHMM
  std::string day_time_field = "010000 ";  // DDHHMM and a blank, columns 11-17 of own records
  std::string time_stamp = "010000/";      // DDHHMM and "z" (UTC) or "/" (local), columns 19-25
};

}  // namespace station
