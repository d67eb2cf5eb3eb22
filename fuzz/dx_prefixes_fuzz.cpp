// The DX prefix file: any bytes read as "SYSTEM\dxcalls.dat" give a table no larger than its
// room, and every lookup of a key gives an empty or an 18-character position text. The last
// line of the input doubles as a list of callsigns to look up.
//
// A longer run for people: scripts/fuzz.sh long, or
//   build-fuzz/fuzz/fuzz_dx_prefixes -max_total_time=600 build-fuzz/corpus-dx_prefixes \
//     fuzz/corpus/dx_prefixes
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/random/seeded_random.h"
#include "station/decode/dx_prefixes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<station::DxPrefixEntry> table = station::ParseDxPrefixes(text);
  if (table.size() > station::kMaxDxPrefixes) std::abort();
  for (const station::DxPrefixEntry& entry : table) {
    if (entry.prefix.size() != 3) std::abort();
  }
  platform::SeededRandom random(size);
  const std::size_t last = text.rfind('\n');
  std::string_view calls = last == std::string_view::npos ? text : text.substr(last + 1);
  while (!calls.empty()) {
    const std::size_t blank = calls.find(' ');
    const std::string_view call = calls.substr(0, blank);
    const std::string position =
        station::DxPrefixPosition(table, station::DxPrefixKey(call), random);
    if (!position.empty() && position.size() != 18) std::abort();
    if (blank == std::string_view::npos) break;
    calls.remove_prefix(blank + 1);
  }
  return 0;
}
