// Digitizer tablet lines: any bytes, cut into lines, read as records by a calibrated tablet in
// puck mode. A record gives a finite position and a button of 0 to 3, or nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/text_lines.h"
#include "editor/model/digitizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto calibration =
      editor::DigitizerCalibration::From({40, 78, {4000, 3000, 0}}, {39, 77, {2000, 1000, 0}});
  if (!calibration) std::abort();
  editor::DigitizerState tablet(*calibration, false);
  for (const std::string_view line : common::SplitTextLines(bytes)) {
    if (const auto r = editor::ParseDigitizerLine(line)) {
      if (r->x < 5000 - 99999 || r->x > 5000 || r->y < 0 || r->y > 99999) std::abort();
      if (r->button && (*r->button < 0 || *r->button > 3)) std::abort();
    }
    if (const auto click = tablet.Take(line)) {
      if (!std::isfinite(click->lat) || !std::isfinite(click->lon)) std::abort();
    }
    if (tablet.LastButton() < 0 || tablet.LastButton() > 3) std::abort();
  }
  return 0;
}
