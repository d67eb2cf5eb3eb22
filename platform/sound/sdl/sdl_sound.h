// Tones as square waves through SDL audio. Without an audio device the tones are silent and
// take their time all the same.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/clock/clock.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sound/sound.h"

namespace platform {

class SdlSound : public Sound {
 public:
  explicit SdlSound(Clock& clock);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void Tone(double hz, double ticks) override;
  // Closes the device half a second after the last tone has gone out; the next tone opens it.
  void Rest() override;
  bool HasDevice() const { return device_ != 0; }

 private:
  bool OpenDevice();

  Clock& clock_;
  const SdlLibrary* sdl_ = nullptr;  // nullptr: SDL2 could not be loaded, the tones are silent
  bool audio_ = false;               // the sound subsystem started (a device was found)
  SDL_AudioDeviceID device_ = 0;
  std::uint32_t quiet_from_ms_ = 0;  // when the last tone queued has been played
  int rate_ = 44100;
  double phase_ = 0;
};

}  // namespace platform
