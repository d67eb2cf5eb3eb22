// The file a mended map was read from. A map read only as far as it goes holds less than its
// file: before the first save over that file its old bytes are copied to the backup folder, so
// one save can never throw away what the reader could not use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/station_dir.h"

namespace editor {

inline constexpr std::string_view kOriginalFolder = "BAKS\\";

class KeptOriginal {
 public:
  // A mended load of `file_name` whose file held `bytes`.
  void Remember(const platform::StationDir& files, const std::string& file_name, std::string bytes);
  // A whole load, or the original already kept: nothing to copy.
  void Forget();

  // True while a save to `file_name` would replace the file not yet kept.
  bool Pending(const platform::StationDir& files, const std::string& file_name) const;
  // The backup's name ("BAKS\NAME.MAP"), or "" when nothing is pending.
  const std::string& BackupName() const { return backup_name_; }
  // Copies the original to its backup name; false, with `error`, when it cannot be written.
  bool Keep(const platform::StationDir& files, std::string& error);

 private:
  std::optional<std::filesystem::path> source_;  // the host file the map was read from
  std::string bytes_;
  std::string backup_name_;
};

// "BAKS\" and the name part of `file_name`; when a different file already has that name, the
// first free of NAME.M01 to NAME.M99, so an earlier backup is never written over.
std::string OriginalBackupName(const platform::StationDir& files, const std::string& file_name,
                               const std::string& bytes);

}  // namespace editor
