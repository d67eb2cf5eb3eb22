// The station directory and the DOS-style file names the programs and their users speak.
//
// Names resolve inside the station directory: "\" and "/" both separate, a leading "\" or a
// drive letter ("C:") means the directory's top, and each component matches an existing entry
// case-insensitively ("SYSTEM\initTAPR.tnc" finds "SYSTEM/InitTAPR.TNC"). A name may not climb
// out of the directory ("..\..\etc") unless the user gave an absolute path (starting with "/"):
// the station directory is the drive's root, and as on a DOS drive ".." at the root stays
// there, so "..\X" names the top's X. New files keep the case they were given.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Who named a file: the user (on the command line or at a prompt; an absolute host path is
// taken as given) or a file inside the station directory such as PLATFORM.INI (its names stay
// inside the station directory, so a copied-in station cannot reach the rest of the machine).
enum class NameOrigin { kUser, kStationFile };

class StationDir {
 public:
  explicit StationDir(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }

  // The host path for a DOS-style name; nothing for an empty or unusable name.
  std::optional<std::filesystem::path> Resolve(std::string_view dos_name) const;
  // A name placed in the folder of its kind (MAPS, MAPLISTS, HSTS, LOGS, BAKS) unless it has a
  // drive letter, begins with "\" or begins with "..", in which case it is used as it is.
  std::optional<std::filesystem::path> ResolveIn(std::string_view kind_dir,
                                                 std::string_view dos_name) const;

  // The host path of a file (not a folder, not the top) that `dos_name` names; nothing, with
  // `error`, for a name that leads outside the top (through a link, or as an absolute path a
  // station file gave), to the top itself or to a folder. Nothing is created.
  std::optional<std::filesystem::path> ResolveFile(std::string_view dos_name, NameOrigin origin,
                                                   std::string& error) const;

  // Whole-file read; nothing when the file cannot be read.
  std::optional<std::string> ReadFile(std::string_view dos_name) const;
  // Writes through a temporary file in the same folder, flushed to disk with its folder and
  // renamed over the old one. On failure the old file stays and `error` says why. Writes and
  // appends refuse, before they create anything, a name that resolves to the top itself, to a
  // folder, or (unless given as an absolute path) outside the top through a link.
  bool WriteFileAtomic(std::string_view dos_name, std::string_view content,
                       std::string& error) const;
  // Appends; a file that does not exist yet is made with its first text in one atomic write.
  bool AppendFile(std::string_view dos_name, std::string_view content, std::string& error) const;

  // Removes the temporary files ("*.tmp~") a killed write left at the top and in the station's
  // folders (kStationFolders); returns how many. Run at start-up, before anything writes.
  int RemoveStaleTemporaries() const;

  // Names (not paths) of the files matching a DOS pattern such as "MAPS\*.MAP", sorted.
  std::vector<std::string> List(std::string_view dos_pattern) const;

  // Creates MAPS, MAPLISTS, HSTS, LOGS, BAKS, SYSTEM and README, and copies the shipped
  // defaults from `share` without overwriting anything that exists.
  bool Prepare(const std::filesystem::path& share, std::string& error) const;
  // Copies the sample maps and map lists below `maps` (its MAPS and MAPLISTS folders) into the
  // station's, keeping every file that is already there.
  bool AddSampleMaps(const std::filesystem::path& maps, std::string& error) const;

  // True when the name resolves to an existing file or folder.
  bool Exists(std::string_view dos_name) const;

  // Runs the user's command interpreter in the station directory and waits for it.
  int RunShell() const;

 private:
  std::filesystem::path root_;
};

// The folders Prepare makes below the top.
inline constexpr const char* kStationFolders[] = {"MAPS", "MAPLISTS", "HSTS",  "LOGS",
                                                  "BAKS", "SYSTEM",   "README"};

// The ending of the temporary file an atomic write renames over the real one.
inline constexpr std::string_view kTemporarySuffix = ".tmp~";

// Whole-file read of a host path (a regular file only); nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Atomic write for any host path (used by StationDir and by tools). For the tests that kill a
// program in the middle of a save, the environment variable KOVA_TEST_STOP_AT="STEP:NAME"
// stops the process (SIGSTOP) when it writes a file named NAME: at "write" (halfway through the
// temporary file), "rename" (the temporary file whole, not yet renamed) or "renamed".
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view content,
                     std::string& error);

// True when `name` matches a DOS wildcard pattern ("*.MAP", "MAPLIST.*", "A?C"), ignoring case.
bool DosPatternMatch(std::string_view pattern, std::string_view name);

// The project's shipped data (the share/ tree): $KOVA_SHARE, else the source tree's share/.
std::filesystem::path ShareDir();

}  // namespace platform
