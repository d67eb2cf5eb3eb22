// The configuration file reader: any bytes are read without a fault (a short or damaged file
// is a StationError), and what it read writes back as a file that reads back to the same text.
//
// A longer run: build-fuzz/fuzz/fuzz_config -max_total_time=3600 build-fuzz/corpus-config
//   fuzz/corpus/config
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "station/core/config/config_file.h"
#include "station/core/state/errors.h"
#include "station/state/station_views.h"

namespace {

std::string ReadAndWrite(std::string_view text) {
  auto state = std::make_unique<station::StationState>();
  try {
    station::ParseConfiguration(text, station::ConfigurationOf(*state), "221530");
  } catch (const station::StationError&) {
    // The items read before the problem are kept; that is what gets written.
  }
  return station::ConfigurationText(station::ConfigurationOf(*state));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first read of a short file leaves the own record without its clock stamp, so the
  // text settles after one more round; from then on it must not change.
  const std::string written = ReadAndWrite(ReadAndWrite(input));
  if (ReadAndWrite(written) != written) std::abort();
  return 0;
}
