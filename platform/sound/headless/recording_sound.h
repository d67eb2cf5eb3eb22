// Keeps the last tones it is asked to play (at least kKeptTones of them) and counts them all;
// the time passes on the program's clock. A long headless run would otherwise keep every tone.
#pragma once

#include <cstddef>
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

  static constexpr std::size_t kKeptTones = 4096;

  // The latest tones, oldest first: all of them until there were kKeptTones, afterwards at
  // least the last kKeptTones.
  const std::vector<ToneRecord>& Tones() const { return tones_; }
  // Every tone played since the start (or the last ClearTones).
  std::size_t ToneCount() const { return count_; }
  void ClearTones() {
    tones_.clear();
    count_ = 0;
  }

 private:
  Clock& clock_;
  std::vector<ToneRecord> tones_;
  std::size_t count_ = 0;
};

}  // namespace platform
