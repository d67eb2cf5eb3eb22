#include "platform/sound/headless/recording_sound.h"

#include <cmath>

namespace platform {

void RecordingSound::Tone(double hz, double ticks) {
  // Dropping the older half at twice the limit keeps the cost of a tone constant.
  if (tones_.size() >= 2 * kKeptTones) {
    tones_.erase(tones_.begin(), tones_.begin() + static_cast<std::ptrdiff_t>(kKeptTones));
  }
  tones_.push_back({hz, ticks, clock_.SecondsSinceMidnight()});
  ++count_;
  if (std::isfinite(ticks) && ticks > 0) clock_.Wait(ticks / kTicksPerSecond);
}

}  // namespace platform
