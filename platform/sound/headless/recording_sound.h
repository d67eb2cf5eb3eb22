// Keeps every tone it is asked to play; the time passes on the program's clock.
#pragma once

#include <vector>

#include "platform/clock/clock.h"
#include "platform/sound/sound.h"

namespace platform {

struct ToneRecord {
  double hz = 0;
  double ticks = 0;
  double at_s = 0;  // SecondsSinceMidnight when the tone started
};

class RecordingSound : public Sound {
 public:
  explicit RecordingSound(Clock& clock) : clock_(clock) {}

  void Tone(double hz, double ticks) override;

  const std::vector<ToneRecord>& Tones() const { return tones_; }
  void ClearTones() { tones_.clear(); }

 private:
  Clock& clock_;
  std::vector<ToneRecord> tones_;
};

}  // namespace platform
