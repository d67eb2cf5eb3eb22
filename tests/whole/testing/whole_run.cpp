/*
 * Finds the build and source trees, prepares a station directory and runs programs through the
 * shell. Environment variables take precedence over the paths compiled in.
 */
#include "tests/whole/testing/whole_run.h"

#include <sys/wait.h>  // the exit status std::system reports

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "tests/whole/symbols_demo_map.h"

namespace whole {

std::string Env(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? v : fallback;
}

fs::path SourceDir() {
  return Env("KOVA_SOURCE_DIR", KOVA_WHOLE_SOURCE_DIR);
}

fs::path Program(const std::string& name) {
  return fs::path(Env("KOVA_BINARY_DIR", KOVA_WHOLE_BINARY_DIR)) / name;
}

fs::path UniqueTempPath(const std::string& prefix) {
  return fs::temp_directory_path() / (prefix + std::to_string(std::random_device{}()));
}

int RunCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  // std::system returns an encoded wait status, so an exit code of 3 must be unpacked to read as
  // 3.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  // An empty or unopened file sets failbit on `s`, yet str() still returns the empty text.
  s << in.rdbuf();
  return s.str();
}

void CopyDemoStation(const fs::path& station) {
  fs::create_directories(station);
  // With no overwrite option, the copy throws on a file that already exists, so call this once per
  // station.
  fs::copy(SourceDir() / "share" / "demo" / "station", station, fs::copy_options::recursive);
}

void WriteDemoMaps(const fs::path& station) {
  fs::create_directories(station / "MAPS");
  fs::create_directories(station / "MAPLISTS");
  // The temporary stream closes when its statement ends, so the map is written out before the
  // list.
  std::ofstream(station / "MAPS" / "DEMO.MAP", std::ios::binary) << station::testing::DemoMap();
  std::ofstream(station / "MAPLISTS" / "MAPLIST.USA", std::ios::binary)
      << station::testing::DemoMapList();
}

}  // namespace whole
