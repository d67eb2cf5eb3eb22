// The decoder's clock texts, made once per second of the clock: every line received within the
// same second (and with the same clock settings) gets the same texts, so the formatting is not
// repeated for each line; only `seconds` follows the clock exactly.
//
//   DecodeClockCache texts;
//   const DecodeClock& now = texts.At(settings, clock);
#pragma once

#include "platform/clock/clock.h"
#include "station/core/state/settings.h"
#include "station/decode/decode_context.h"

namespace station {

class DecodeClockCache {
 public:
  // The texts for the clock's time as the settings ask; valid until the next call.
  const DecodeClock& At(const Settings& settings, platform::Clock& clock);

 private:
  struct Key {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = -1;
    bool clock_keeps_utc = false, hf = false;
    double time_zone_h = 0;
    // Asked twice a line: the second, which changes most often, first, and the rest only
    // while they agree (the same answer as comparing every field).
    bool Same(const Key& o) const {
      return second == o.second && minute == o.minute && hour == o.hour && day == o.day &&
             month == o.month && year == o.year && clock_keeps_utc == o.clock_keeps_utc &&
             hf == o.hf && time_zone_h == o.time_zone_h;
    }
  };
  Key key_;
  bool made_ = false;
  DecodeClock texts_;
};

}  // namespace station
