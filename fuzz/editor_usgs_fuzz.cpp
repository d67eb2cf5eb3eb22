// USGS line data: any bytes as a category file, loaded into a new map and shown as an overlay.
// The load ends (every line reads at least one record), and the map keeps its invariants.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "editor/model/usgs.h"

namespace {

void Run(std::string_view bytes, bool load) {
  editor::EditorMap map(mapfile::NewMap(40, 78, 1000));
  editor::UsgsFrame frame;
  frame.load = load;
  frame.dots_per_degree = 1000;
  frame.origin_lat = 40;
  frame.origin_lon = 78;
  frame.view_lat = 39.5;
  frame.view_lon = 77.5;
  const editor::UsgsCategory category =
      editor::CategoryOf(bytes.size() % 2 == 0 ? "RD.GRF" : "ST.GRF", {0, 0});
  editor::UsgsLoader loader(bytes, category, frame);
  std::vector<editor::UsgsMark> marks;
  std::size_t lines = 0;
  while (loader.NextLine(map, marks)) {
    if (++lines > bytes.size() / editor::kUsgsRecordSize + 1) std::abort();  // no progress
  }
  const std::string broken = map.CheckInvariants();
  if (!broken.empty()) {
    std::fprintf(stderr, "%s\n", broken.c_str());
    std::abort();
  }
  if (!load && map.RecordCount() != 1) std::abort();  // an overlay stores nothing
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Run(bytes, true);
  Run(bytes, false);
  return 0;
}
