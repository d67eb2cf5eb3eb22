// Tones as square waves through SDL audio. Without an audio device the tones are silent and
// take their time all the same.
#pragma once

#include <SDL.h>

#include "platform/clock/clock.h"
#include "platform/sound/sound.h"

namespace platform {

class SdlSound : public Sound {
 public:
  explicit SdlSound(Clock& clock);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void Tone(double hz, double ticks) override;
  bool HasDevice() const { return device_ != 0; }

 private:
  Clock& clock_;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;
  double phase_ = 0;
};

}  // namespace platform
