#include "platform/sound/sdl/sdl_sound.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

namespace {
// An idle device is closed this long after its last tone has been played.
constexpr std::uint32_t kCloseAfter_ms = 500;
}  // namespace

SdlSound::SdlSound(Clock& clock) : clock_(clock) {
  std::string error;
  sdl_ = OpenSdlLibrary(error);
  if (sdl_ == nullptr || sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (!OpenDevice()) {
    sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  audio_ = true;
  quiet_from_ms_ = sdl_->GetTicks();
}

SdlSound::~SdlSound() {
  if (device_ != 0) sdl_->CloseAudioDevice(device_);
  if (audio_) sdl_->QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = sdl_->OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return false;
  rate_ = have.freq;
  sdl_->PauseAudioDevice(device_, 0);
  return true;
}

void SdlSound::Rest() {
  if (device_ == 0 || sdl_->GetQueuedAudioSize(device_) > 0) return;
  // Signed: a tone that has not quite ended yet counts as just played.
  const auto quiet_ms = static_cast<std::int32_t>(sdl_->GetTicks() - quiet_from_ms_);
  if (quiet_ms < static_cast<std::int32_t>(kCloseAfter_ms)) return;
  sdl_->CloseAudioDevice(device_);
  device_ = 0;
}

void SdlSound::Tone(double hz, double ticks) {
  if (!std::isfinite(ticks) || ticks <= 0) return;
  const double seconds = std::min(ticks / kTicksPerSecond, 60.0);
  if (audio_ && device_ == 0) OpenDevice();
  if (device_ != 0) {
    // Never let the queue run far ahead of the program (a virtual clock does not wait).
    if (sdl_->GetQueuedAudioSize(device_) > static_cast<Uint32>(rate_ * 2 * 2)) {
      sdl_->ClearQueuedAudio(device_);
    }
    const std::size_t n = static_cast<std::size_t>(seconds * rate_);
    std::vector<std::int16_t> samples(n, 0);
    if (std::isfinite(hz) && hz >= 37 && hz < 20000) {
      const double step = hz / rate_;
      for (std::size_t i = 0; i < n; ++i) {
        samples[i] = phase_ < 0.5 ? 2500 : -2500;
        phase_ += step;
        if (phase_ >= 1) phase_ -= 1;
      }
    }
    sdl_->QueueAudio(device_, samples.data(), static_cast<Uint32>(n * sizeof(std::int16_t)));
    quiet_from_ms_ = sdl_->GetTicks() + static_cast<std::uint32_t>(seconds * 1000);
  }
  clock_.Wait(seconds);
}

}  // namespace platform
