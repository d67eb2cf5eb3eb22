// The platform's outside inputs: key scripts, PLATFORM.INI, DOS file names and patterns, and
// drawing calls with arbitrary coordinates (map and symbol data end up there).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/app/platform_ini.h"
#include "platform/display/graphics.h"
#include "platform/files/station_dir.h"
#include "platform/keyboard/key_script.h"

namespace {

// Takes the next eight bytes as the raw bits of a double, so NaN, infinities and huge values all
// occur, and moves both caller variables past them. With fewer bytes left it returns 0 and takes
// nothing.
double TakeDouble(const std::uint8_t*& data, std::size_t& size) {
  double v = 0;
  if (size >= sizeof v) {
    std::memcpy(&v, data, sizeof v);
    data += sizeof v;
    size -= sizeof v;
  }
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  (void)platform::ParseKeyScript(text, error);
  (void)platform::ParsePlatformIni(text);
  (void)platform::WithWindowSize(text, 1024, 768);
  (void)platform::DosPatternMatch(text.substr(0, size / 2), text.substr(size / 2));
  platform::StationDir dir("/nonexistent-kova-fuzz");
  (void)dir.Resolve(text);
  (void)dir.ResolveIn("MAPS", text);

  // Made once for the process, so pixels from earlier inputs are still there when the next one
  // draws.
  static platform::Framebuffer fb(350, 2);
  platform::Graphics g(fb);
  // One choice byte plus six doubles, so no TakeDouble below runs short; a shorter tail is
  // ignored.
  while (size >= 1 + 6 * sizeof(double)) {
    // Low three bits pick the call, the rest a colour of 0 to 31: byte 43 gives op 3 and colour 5.
    const int op = data[0] % 8;
    const int colour = data[0] / 8;
    ++data;
    --size;
    const double a = TakeDouble(data, size), b = TakeDouble(data, size), c = TakeDouble(data, size),
                 d = TakeDouble(data, size), e = TakeDouble(data, size), f = TakeDouble(data, size);
    switch (op) {
      case 0:
        g.Pset(a, b, colour);
        break;
      case 1: {
        std::uint16_t pattern = 0;
        // Borrows two raw bytes of e, as converting an out-of-range double to an integer would be
        // undefined.
        std::memcpy(&pattern, &e, sizeof pattern);
        g.Line(a, b, c, d, colour, pattern);
        break;
      }
      case 2:
        g.Box(a, b, c, d, colour);
        break;
      case 3:
        g.FilledBox(a, b, c, d, colour);
        break;
      case 4:
        g.Circle(a, b, c, colour, d, e, f);
        break;
      case 5:
        g.Paint(a, b, colour, colour / 2);
        break;
      case 6:
        g.PutXor(a, b, g.Get(c, d, e, f));
        break;
      default:
        g.LineTo(a, b, colour, 0xAAAA);
        break;
    }
  }
  return 0;
}
