// The chosen station as NMEA sentences for the other device on the device port (a navigator
// that steers towards it), sent whenever a station becomes the chosen one:
//
//   $GPGGA,221542,3853.71,N,07702.18,W,1,,,000420,F,,,,    the hemispheres always N and W
//   $GPVTG,090,T,,M,025,N,,K                               when columns 48 and 52 are "/"
//
// No checksum; each sentence ends in CR LF.
#pragma once

#include <optional>
#include <string>

#include "common/fixed_text.h"
#include "platform/clock/clock.h"

namespace station::gps {

struct SelectedStationSentences {
  std::string gga;
  std::optional<std::string> vtg;  // sent 0.2 s after the GGA
};

// `now` is the PC clock; the hour is moved by `time_zone_h` and brought into 0-23.
SelectedStationSentences SelectedStationNmea(const common::Record80& record,
                                             const platform::DateTime& now, double time_zone_h);

}  // namespace station::gps
