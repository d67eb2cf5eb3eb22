/*
 * Holds the old bytes of a map file in memory until they have been written under a backup name.
 * Remember stores the bytes together with the resolved source path and a backup name chosen at
 * that moment, and Pending compares a save's target with that path. Keep writes the copy and then
 * calls Forget, which ends the pending state, so it has to run before the save that Pending warns
 * of.
 */
#include "editor/ui/kept_original.h"

#include <cstdio>

namespace editor {

namespace {

std::string NamePart(const std::string& file_name) {
  // The last separator counts, a drive colon included: "MAPS\A.MAP" and "C:A.MAP" both give
  // "A.MAP".
  const std::size_t cut = file_name.find_last_of("\\/:");
  return cut == std::string::npos ? file_name : file_name.substr(cut + 1);
}

// The host file a name stands for, links followed, for comparing two names.
std::optional<std::filesystem::path> HostFile(const platform::StationDir& files,
                                              const std::string& name) {
  const auto path = files.Resolve(name);
  if (!path) return std::nullopt;
  std::error_code ec;
  return std::filesystem::weakly_canonical(*path, ec);
}

bool FreeFor(const platform::StationDir& files, const std::string& name, const std::string& bytes) {
  if (!files.Exists(name)) return true;
  const std::optional<std::string> there = files.ReadFile(name);
  // A file that is there but cannot be read counts as taken.
  return there && *there == bytes;  // the same original kept by an earlier run
}

}  // namespace

std::string OriginalBackupName(const platform::StationDir& files, const std::string& file_name,
                               const std::string& bytes) {
  const std::string name = NamePart(file_name);
  const std::string first = std::string(kOriginalFolder) + name;
  if (FreeFor(files, first, bytes)) return first;
  // The stem ends at the first dot, so "A.B.MAP" gives the candidates A.M01, A.M02 and so on.
  const std::size_t dot = name.find('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  for (int n = 1; n <= 99; ++n) {
    char ext[8];
    std::snprintf(ext, sizeof ext, ".M%02d", n);
    const std::string candidate = std::string(kOriginalFolder) + stem + ext;
    if (FreeFor(files, candidate, bytes)) return candidate;
  }
  return first;  // every name taken: Keep refuses rather than write over one
}

void KeptOriginal::Remember(const platform::StationDir& files, const std::string& file_name,
                            std::string bytes) {
  source_ = HostFile(files, file_name);
  backup_name_ = OriginalBackupName(files, file_name, bytes);
  // Moved last, because OriginalBackupName above still reads `bytes`.
  bytes_ = std::move(bytes);
}

void KeptOriginal::Forget() {
  source_.reset();
  bytes_.clear();
  backup_name_.clear();
}

bool KeptOriginal::Pending(const platform::StationDir& files, const std::string& file_name) const {
  // The test of source_ comes first because an unresolved name gives nullopt, which would equal an
  // empty source_.
  return source_ && HostFile(files, file_name) == source_;
}

bool KeptOriginal::Keep(const platform::StationDir& files, std::string& error) {
  // Checked again here, since the name may have been taken after Remember chose it.
  if (!FreeFor(files, backup_name_, bytes_)) {
    error = backup_name_ + " holds another map";
    return false;
  }
  if (!files.WriteFileAtomic(backup_name_, bytes_, error)) return false;
  Forget();
  return true;
}

}  // namespace editor
