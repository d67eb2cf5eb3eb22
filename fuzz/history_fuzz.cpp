// The track history reader: any bytes give only records with a position inside the globe,
// whose record reads back to the same position.
//
// A longer run: build-fuzz/fuzz/fuzz_history -max_total_time=3600 build-fuzz/corpus-history
//   fuzz/corpus/history
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "station/history/history_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (station::TrackFileKind kind :
       {station::TrackFileKind::kHistory, station::TrackFileKind::kBackup}) {
    for (const station::TrackPoint& p : station::ReadTrackFile(input, kind)) {
      if (!(std::fabs(p.latitude) <= 90 && std::fabs(p.longitude) <= 180)) std::abort();
      const auto again = station::ParseTrackRecord(p.record.View());
      if (!again || again->latitude != p.latitude || again->longitude != p.longitude) std::abort();
    }
  }
  return 0;
}
