#pragma once

namespace platform {

inline constexpr double kTicksPerSecond = 18.2;

class Sound {
 public:
  virtual ~Sound() = default;
  // Plays a tone of `hz` for `ticks` clock ticks (18.2 a second) and returns when it has been
  // played (on the program's clock). A frequency below 37 Hz is a rest of that length.
  virtual void Tone(double hz, double ticks) = 0;
  // The program is about to sleep: a backend may let go of a device that has finished playing
  // (an open sound device keeps a thread of its own busy), and take it again for the next tone.
  virtual void Rest() {}
};

}  // namespace platform
