// What today's senders add inside a report's comment: the precision extension ("!Wxy!": the
// third decimal of the latitude and longitude minutes, or "!wXY!" in base 91) and base-91
// telemetry between bars ("|ss1122|": a sequence number, up to five analog values and the
// binary channels).
//
//   Ride !W47! |!"!#!$|   ->  "Ride  ", the latitude's minutes as they are (4 thousandths), the
//                             longitude's one hundredth up (7), telemetry
//                             "T#001,002,003,---,---,---"
#pragma once

#include <string>
#include <string_view>

namespace station::channel {

struct CommentExtras {
  bool precision = false;  // a precision extension was found (and removed)
  int lat_hundredths = 0;  // what it adds to the position's written minutes, rounded (0 or 1)
  int lon_hundredths = 0;
  std::string telemetry;  // the telemetry line for the ALL list, or empty
};

// True when `text` from `from` on holds a precision extension or telemetry.
bool HasCommentExtras(std::string_view text, std::size_t from);

// Removes the precision extension and the telemetry from `text` (from `from` on).
CommentExtras TakeCommentExtras(std::string& text, std::size_t from);

// The telemetry line of the characters between the bars ("T#" + serial + five analog values +
// the binary channels when sent), or empty when they are no telemetry.
std::string TelemetryLine(std::string_view between_bars);

}  // namespace station::channel
