// Map file reader: any bytes read without a fault, and whatever was read writes out and reads
// back to the same records (the writer's output is always a well-formed file).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mapfile/map_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const mapfile::MapReadResult editor = mapfile::ReadMap(bytes);
  const mapfile::StationMapResult station = mapfile::ReadStationMap(bytes);
  if (station.map.Records().size() > mapfile::kStationMaxRecords) std::abort();
  if (station.map.Labels().size() > mapfile::kStationMaxLabels) std::abort();
  if (editor.map.records.size() > mapfile::kEditorMaxRecords) std::abort();
  if (editor.problem == mapfile::ReadProblem::kNoHeader) return 0;
  const mapfile::MapReadResult again = mapfile::ReadMap(mapfile::WriteMap(editor.map));
  // The writer always ends the records with an end marker; the points before it survive.
  std::size_t points = 0, points_again = 0;
  for (const auto& r : editor.map.records) points += r.IsPoint();
  for (const auto& r : again.map.records) points_again += r.IsPoint();
  if (points != points_again) std::abort();
  return 0;
}
