// The GPS part's own state: the time-sync request and what the parser refused.
#pragma once

#include <string>
#include <vector>

#include "station/gps/gps_error.h"

namespace station {

struct GpsState {
  // GPS menu "Timesync": the next own GGA or RMC time locks the clock's minutes and seconds.
  bool time_sync_requested = false;
  // The open NMEA log ("logs\NMEA1830.21"); empty while logging is off. It is set only once
  // the file was made, so an open log always has its file.
  std::string nmea_log_name;
  // Sentences refused, by reason (shown nowhere yet; kept for the decoder's statistics).
  long bad_checksums = 0;
  long unknown_talkers = 0;
  long bad_positions = 0;
  // The GPS error check's running error (MODES "P").
  gps::GpsError gps_error;
  // Waypoints of ARNAV bursts as packet lines of their own ("DCA>KOVA:!3851.45N/..."), for
  // the decoder to take.
  std::vector<std::string> arnav_waypoints;
};

}  // namespace station
