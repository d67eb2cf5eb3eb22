// The CAP grid table "SYSTEM\CAPGRID.dat" as any file may hold it: read into its entries, each
// area asked whether a point lies inside, its cells counted as the numbering walks them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "station/maps/overlays/overlay_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  volatile long cells = 0;
  for (const station::CapGridEntry& e : station::ParseCapGridFile(text)) {
    e.Contains(e.top - 0.1, e.left - 0.1);
    cells = cells + static_cast<long>(e.rows) * e.columns;
  }
  return 0;
}
