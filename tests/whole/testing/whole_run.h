// What the whole-program tests share to run the real programs: where the binaries and the
// source tree are, a fresh directory name, a shell command's exit status, a file's bytes, and
// the demo station with its small map. Each test keeps its own command line and its checks.
#pragma once

#include <filesystem>
#include <string>

namespace whole {

namespace fs = std::filesystem;

// The environment's value, else `fallback` (an unset and an empty variable alike).
std::string Env(const char* name, const std::string& fallback = "");

// The source tree: KOVA_SOURCE_DIR, else the tree the build was configured from.
fs::path SourceDir();

// A program of the build (kova, graver): in KOVA_BINARY_DIR, else in the build's own folder.
fs::path Program(const std::string& name);

// A path under the temporary folder that no other run uses: `prefix` and a random number.
// Nothing is created there.
fs::path UniqueTempPath(const std::string& prefix);

// Runs a shell command; its exit status, or -1 when it did not exit by itself.
int RunCommand(const std::string& command);

// The whole file, byte for byte; empty when it cannot be read.
std::string ReadFile(const fs::path& path);

// Copies the shipped demo station (share/demo/station) into `station`, made if missing.
void CopyDemoStation(const fs::path& station);

// Writes the small map of the demo log's area and the map list that shows it at start into
// the station's MAPS and MAPLISTS folders (made if missing).
void WriteDemoMaps(const fs::path& station);

}  // namespace whole
