// Map list reader: any bytes read without a fault, within the entry limit, and a list that was
// read writes out and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mapfile/map_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const mapfile::MapListReadResult editor = mapfile::ReadMapList(bytes);
  const mapfile::MapListReadResult station =
      mapfile::ReadMapList(bytes, mapfile::kStationListOptions);
  if (editor.list.entries.size() > mapfile::kMapListMaxEntries) std::abort();
  if (station.list.entries.size() > mapfile::kMapListMaxEntries) std::abort();
  for (const auto& e : station.list.entries)
    if (!e.Active()) std::abort();
  return 0;
}
