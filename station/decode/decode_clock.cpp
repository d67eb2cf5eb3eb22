/*
 * Rebuilds the cached texts only when the clock's whole second or a setting they depend on has
 * changed.
 */
#include "station/decode/decode_clock.h"

#include "station/decode/do_rcv_pkt.h"

namespace station {

const DecodeClock& DecodeClockCache::At(const Settings& settings, platform::Clock& clock) {
  const platform::DateTime now = clock.Now();
  // The cast drops any fraction, so 12.25 and 12.75 share one key.
  const Key key{now.year,
                now.month,
                now.day,
                now.hour,
                now.minute,
                static_cast<int>(now.second),
                settings.pc_clock_utc,
                settings.hf,
                settings.time_zone_h};
  if (!made_ || !key.Same(key_)) {
    texts_ = MakeDecodeClock(now, settings.pc_clock_utc, settings.hf, settings.time_zone_h);
    key_ = key;
    made_ = true;
  }
  // Set on a cache hit too, or it would stay at the moment the texts were made.
  texts_.seconds = clock.SecondsSinceMidnight();
  return texts_;
}

}  // namespace station
