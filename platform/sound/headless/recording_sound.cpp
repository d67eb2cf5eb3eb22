#include "platform/sound/headless/recording_sound.h"

#include <cmath>

namespace platform {

void RecordingSound::Tone(double hz, double ticks) {
  tones_.push_back({hz, ticks, clock_.SecondsSinceMidnight()});
  if (std::isfinite(ticks) && ticks > 0) clock_.Wait(ticks / kTicksPerSecond);
}

}  // namespace platform
