// The station directory's name resolver with any DOS or host name: every name that resolves
// for a station file (and every relative name) must stay inside the station directory, also
// through the links a station may hold.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/files/station_dir.h"

namespace {

namespace fs = std::filesystem;

// A small station with folders, a file, a link out of it and a dead link, made once.
const fs::path& Station() {
  static const fs::path root = [] {
    const fs::path base =
        fs::temp_directory_path() / ("kova_names_fuzz_" + std::to_string(getpid()));
    fs::create_directories(base / "station" / "MAPS" / "SUB");
    fs::create_directories(base / "station" / "SYSTEM");
    fs::create_directories(base / "outside");
    std::ofstream(base / "station" / "MAPS" / "DC.MAP") << "map";
    std::error_code ec;
    fs::create_symlink(base / "outside", base / "station" / "OUT", ec);
    fs::create_symlink(base / "outside" / "gone", base / "station" / "DEAD", ec);
    fs::create_symlink("../../outside", base / "station" / "MAPS" / "UP", ec);
    return fs::canonical(base / "station");
  }();
  return root;
}

bool Inside(const fs::path& path, const fs::path& top) {
  auto [top_end, at] = std::mismatch(top.begin(), top.end(), path.begin(), path.end());
  return top_end == top.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  const fs::path& top = Station();
  const platform::StationDir dir(top);
  const bool absolute = !name.empty() && name.front() == '/';
  // Relative names never climb out lexically.
  if (const auto path = dir.Resolve(name); path && !absolute && !Inside(*path, top)) std::abort();
  if (const auto path = dir.ResolveIn("MAPS", name); path && !absolute && !Inside(*path, top)) {
    std::abort();
  }
  // A file a station file names is a file strictly inside the station, wherever links lead.
  std::string error;
  if (const auto path = dir.ResolveFile(name, platform::NameOrigin::kStationFile, error)) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(*path, ec);
    if (ec) return 0;
    if (!Inside(real, top) || real == top || fs::is_directory(real, ec)) std::abort();
  }
  return 0;
}
