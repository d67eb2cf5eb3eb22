// What the DF part keeps between polls and entries.
#pragma once

namespace station {

struct DfState {
  // The vehicle heading the relative bearings turn by, degrees; 0 = not entered.
  double vehicle_heading_deg = 0;
  // When the operator last entered a DF bearing (seconds since midnight); 0 = none. After
  // three hours the hour tick replaces the bearing in the own record.
  double beam_heading_mark_s = 0;
  // When the DF unit was last read; negative = never.
  double last_poll_s = -1;
};

}  // namespace station
