// Grid-square reports and their Morse announcement: any text, grid start and spread callsign
// through ParseGdSq without a fault; a valid report's position converts back to a locator, and
// its announcement plays a bounded number of tones. The first byte is the grid start, the next
// four the spread callsign.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sound/sound.h"
#include "station/decode/grid_square.h"
#include "station/extras/grid_locator.h"
#include "station/extras/morse.h"

namespace {

class CountingSound : public platform::Sound {
 public:
  std::size_t tones = 0;
  void Tone(double, double ticks) override {
    if (!(ticks > 0)) std::abort();
    ++tones;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const long grid_start = static_cast<signed char>(data[0]);
  const std::string_view spread(reinterpret_cast<const char*>(data) + 1, 4);
  const std::string_view text(reinterpret_cast<const char*>(data) + 5, size - 5);
  CountingSound sound;
  std::string announced;
  const station::GridSquareResult r =
      station::ParseGdSq(text, grid_start, spread, [&](std::string_view locator) {
        announced = locator;
        station::SendMorse(sound, locator, 20);
      });
  if (!r.position.empty()) {
    if (r.position.size() != 18) std::abort();
    if (station::GridLocatorOf(r.latitude, r.longitude).size() != 6) std::abort();
  }
  // At most four characters of at most six elements and their rests, and the character rest.
  if (announced.size() > 4 || sound.tones > 4 * (2 * 6 + 1)) std::abort();
  return 0;
}
