// The station's clock texts: the day-hour-minute text, the day-and-time field and the time stamp
// written into the own records and shown on the top row.
#pragma once

#include <string>

#include "platform/clock/clock.h"
#include "station/transmit/transmit_state.h"

namespace station {

// Builds the three clock texts for `now` (the PC clock). When the PC clock keeps local time and
// HF is on, the time is turned into UTC (UTC = local - zone, with the minutes of a fractional
// zone); the day carries into the month and year with the real calendar, so a stamp never
// shows day 00 or 32. The stamp ends in "z" when it is UTC (clock keeps UTC, or HF), else "/".
ClockStamps BuildClockStamps(const platform::DateTime& now, bool hf, bool pc_clock_utc,
                             double time_zone_h);

}  // namespace station
