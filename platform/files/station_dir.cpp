#include "platform/files/station_dir.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {
namespace fs = std::filesystem;

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool HasDrive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

std::vector<std::string> Components(std::string_view name) {
  std::vector<std::string> out;
  std::string part;
  for (const char c : name) {
    if (IsSeparator(c)) {
      if (!part.empty()) out.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) out.push_back(part);
  return out;
}

// The entry of `dir` named `part` in any case: the exact spelling when it exists, otherwise
// the first case-insensitive match in sorted order, otherwise `part` itself (a new name).
std::string MatchEntry(const fs::path& dir, const std::string& part) {
  std::error_code ec;
  if (fs::exists(dir / part, ec)) return part;
  std::vector<std::string> matches;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (SameIgnoringCase(entry, part)) matches.push_back(entry);
  }
  if (matches.empty()) return part;
  std::sort(matches.begin(), matches.end());
  return matches.front();
}

}  // namespace

StationDir::StationDir(fs::path root) : root_(std::move(root)) {
  if (root_.empty()) root_ = ".";
}

std::optional<fs::path> StationDir::Resolve(std::string_view dos_name) const {
  if (dos_name.empty() || dos_name.find('\0') != std::string_view::npos) return std::nullopt;
  if (dos_name.front() == '/') return fs::path(std::string(dos_name));
  if (HasDrive(dos_name)) dos_name.remove_prefix(2);
  std::vector<std::string> kept;
  for (const std::string& part : Components(dos_name)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!kept.empty()) kept.pop_back();  // at the top ".." stays at the top
      continue;
    }
    kept.push_back(part);
  }
  if (kept.empty()) return root_;
  fs::path path = root_;
  for (const std::string& part : kept) path /= MatchEntry(path, part);
  return path;
}

std::optional<fs::path> StationDir::ResolveIn(std::string_view kind_dir,
                                              std::string_view dos_name) const {
  const bool as_is = HasDrive(dos_name) || (!dos_name.empty() && IsSeparator(dos_name[0])) ||
                     dos_name.substr(0, 2) == "..";
  if (as_is) return Resolve(dos_name);
  if (dos_name.empty()) return std::nullopt;
  return Resolve(std::string(kind_dir) + "\\" + std::string(dos_name));
}

bool StationDir::Exists(std::string_view dos_name) const {
  const auto path = Resolve(dos_name);
  std::error_code ec;
  return path && fs::exists(*path, ec);
}

std::optional<std::string> StationDir::ReadFile(std::string_view dos_name) const {
  const auto path = Resolve(dos_name);
  if (!path) return std::nullopt;
  return ReadWholeFile(*path);
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

namespace {

std::string Why(const std::string& what, const fs::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The rename (or the new name) only survives a power cut once the folder itself is on disk.
bool SyncFolder(const fs::path& path) {
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// A whole-program test kills the program at one step of an atomic write: the environment
// variable KOVA_TEST_STOP_AT holds "STEP:NAME", and a write whose file is named NAME (any case)
// stops the process (SIGSTOP) at STEP: "write" halfway through the temporary file, "rename"
// with the temporary file whole just before it is renamed, "renamed" just after. The test
// sees the process stopped and kills it there.
void StopHereForTest(std::string_view step, const fs::path& target) {
  const char* wanted = std::getenv("KOVA_TEST_STOP_AT");
  if (wanted == nullptr) return;
  const std::string_view stop_at(wanted);
  const std::size_t colon = stop_at.find(':');
  if (colon == std::string_view::npos || stop_at.substr(0, colon) != step) return;
  if (!SameIgnoringCase(stop_at.substr(colon + 1), target.filename().string())) return;
  ::raise(SIGSTOP);
}

// Writes `content` into a new file at `path` and flushes it to disk. A stale file of that name
// is removed first, and the new one is made exclusively and never through a link, so a link
// left at the temporary name cannot send the text anywhere else. `target` is the name the file
// is written for.
bool WriteNewFile(const fs::path& path, const fs::path& target, std::string_view content,
                  std::string& error) {
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Why("cannot write", path);
    return false;
  }
  // The new text keeps the old file's permissions: a file its owner made private (one holding
  // a passcode, say) stays private when the program rewrites it.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) (void)::fchmod(fd, old.st_mode & 07777);
  const std::size_t half = content.size() / 2;
  bool written = WriteAll(fd, content.substr(0, half));
  if (written) StopHereForTest("write", target);
  written = written && WriteAll(fd, content.substr(half)) && ::fsync(fd) == 0;
  if (!written) error = Why("cannot write", path);
  if (::close(fd) != 0 && written) {
    error = Why("cannot write", path);
    ::unlink(path.c_str());
    return false;
  }
  if (!written) ::unlink(path.c_str());
  return written;
}

// Where a name really leads: a link (even a dead one, which weakly_canonical would take as a
// plain new name) is followed to the place it names.
fs::path LinkTarget(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
  const fs::path target = fs::read_symlink(path, ec);
  if (ec) return path;
  return target.is_absolute() ? target : path.parent_path() / target;
}

bool IsTemporary(const std::string& name) {
  return name.size() > kTemporarySuffix.size() &&
         name.compare(name.size() - kTemporarySuffix.size(), kTemporarySuffix.size(),
                      kTemporarySuffix) == 0;
}

}  // namespace

bool WriteFileAtomic(const fs::path& path, std::string_view content, std::string& error) {
  fs::path temp = path;
  temp += std::string(kTemporarySuffix);
  if (!WriteNewFile(temp, path, content, error)) return false;
  StopHereForTest("rename", path);
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    error = "cannot replace " + path.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  StopHereForTest("renamed", path);
  // The new text is whole under its name either way; a folder that cannot be flushed (some
  // file systems refuse) is no reason to call the save failed.
  (void)SyncFolder(path);
  return true;
}

std::optional<fs::path> StationDir::ResolveFile(std::string_view dos_name, NameOrigin origin,
                                                std::string& error) const {
  const auto path = Resolve(dos_name);
  const std::string quoted = "\"" + std::string(dos_name) + "\"";
  if (!path) {
    error = "bad file name " + quoted;
    return std::nullopt;
  }
  std::error_code ec;
  if (fs::is_directory(*path, ec)) {
    error = quoted + " is a folder, not a file";
    return std::nullopt;
  }
  // A name the user gave as an absolute path goes where it says; every other name stays
  // below the top, also when a link on the way points elsewhere.
  if (dos_name.front() == '/') {
    if (origin == NameOrigin::kUser) return path;
    error = quoted + " is outside the station directory";
    return std::nullopt;
  }
  const fs::path top = fs::weakly_canonical(root_, ec);
  const fs::path real = fs::weakly_canonical(LinkTarget(*path), ec);
  const auto [top_end, real_at] = std::mismatch(top.begin(), top.end(), real.begin(), real.end());
  if (ec || top_end != top.end() || real_at == real.end()) {
    error = quoted + " is outside the station directory";
    return std::nullopt;
  }
  return path;
}

bool StationDir::WriteFileAtomic(std::string_view dos_name, std::string_view content,
                                 std::string& error) const {
  const auto path = ResolveFile(dos_name, NameOrigin::kUser, error);
  if (!path) return false;
  return platform::WriteFileAtomic(*path, content, error);
}

bool StationDir::AppendFile(std::string_view dos_name, std::string_view content,
                            std::string& error) const {
  const auto path = ResolveFile(dos_name, NameOrigin::kUser, error);
  if (!path) return false;
  // A new file appears whole with its first text: a kill between creating and writing it
  // would otherwise leave an empty file.
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(*path, ec))) {
    return platform::WriteFileAtomic(*path, content, error);
  }
  const int fd = ::open(path->c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) {
    error = Why("cannot write", *path);
    return false;
  }
  const bool written = WriteAll(fd, content);
  if (!written) error = Why("cannot write", *path);
  ::close(fd);
  return written;
}

int StationDir::RemoveStaleTemporaries() const {
  // The top and the station's own folders only: a station directory given as a large tree
  // (a home folder) is not walked, and nothing beyond a link is touched.
  std::vector<fs::path> folders = {root_};
  for (const char* kind : kStationFolders) {
    if (const auto path = Resolve(kind)) folders.push_back(*path);
  }
  int removed = 0;
  for (const fs::path& folder : folders) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(folder, ec))) continue;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code type_ec;
      if (!it->is_regular_file(type_ec) || !IsTemporary(it->path().filename().string())) continue;
      if (fs::remove(it->path(), type_ec)) ++removed;
    }
  }
  return removed;
}

bool DosPatternMatch(std::string_view pattern, std::string_view name) {
  // "*.*" is everything, as DOS has it, including names without a dot.
  if (pattern == "*.*") return true;
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || std::tolower(static_cast<unsigned char>(pattern[p])) ==
                                  std::tolower(static_cast<unsigned char>(name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // "NAME.*" also matches "NAME" (no extension).
  if (p + 2 == pattern.size() && pattern[p] == '.' && pattern[p + 1] == '*') return true;
  return p == pattern.size();
}

std::vector<std::string> StationDir::List(std::string_view dos_pattern) const {
  std::vector<std::string> names;
  std::size_t cut = dos_pattern.find_last_of("\\/");
  std::string dir_part, file_pattern;
  if (cut == std::string_view::npos && HasDrive(dos_pattern)) cut = 1;
  if (cut == std::string_view::npos) {
    file_pattern = std::string(dos_pattern);
  } else {
    dir_part = std::string(dos_pattern.substr(0, cut + 1));
    file_pattern = std::string(dos_pattern.substr(cut + 1));
  }
  if (file_pattern.empty()) file_pattern = "*.*";
  const auto dir = dir_part.empty() ? std::optional<fs::path>(root_) : Resolve(dir_part);
  if (!dir) return names;
  std::error_code ec;
  for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    const std::string name = it->path().filename().string();
    if (IsTemporary(name)) continue;
    if (DosPatternMatch(file_pattern, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// Copies the tree below `from` into `to`, keeping every file that already exists there (in
// any letter case).
bool CopyMissing(const StationDir& dir, const fs::path& from, const std::string& dos_to,
                 std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(from, ec)) return true;
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string dos_name = dos_to + "\\" + name;
    const auto target = dir.Resolve(dos_name);
    if (!target) continue;
    std::error_code op;
    if (it->is_directory(op)) {
      fs::create_directories(*target, op);
      if (op) {
        error = "cannot create " + target->string() + ": " + op.message();
        return false;
      }
      if (!CopyMissing(dir, it->path(), dos_name, error)) return false;
    } else if (!fs::exists(*target, op)) {
      fs::copy_file(it->path(), *target, op);
      if (op) {
        error = "cannot copy " + it->path().string() + ": " + op.message();
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool StationDir::Prepare(const fs::path& share, std::string& error) const {
  std::error_code ec;
  fs::create_directories(root_, ec);
  if (ec) {
    error = "cannot create " + root_.string() + ": " + ec.message();
    return false;
  }
  for (const char* kind : kStationFolders) {
    const auto path = Resolve(kind);
    if (!path) continue;
    fs::create_directories(*path, ec);
    if (ec) {
      error = "cannot create " + path->string() + ": " + ec.message();
      return false;
    }
  }
  for (const char* kind : {"SYSTEM", "README"}) {
    if (!CopyMissing(*this, share / kind, kind, error)) return false;
  }
  return true;
}

bool StationDir::AddSampleMaps(const fs::path& maps, std::string& error) const {
  for (const char* kind : {"MAPS", "MAPLISTS"}) {
    if (!CopyMissing(*this, maps / kind, kind, error)) return false;
  }
  return true;
}

int StationDir::RunShell() const {
  const char* shell = std::getenv("SHELL");
  if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (chdir(root_.c_str()) != 0) _exit(127);
    execl(shell, shell, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path ShareDir() {
  const char* env = std::getenv("KOVA_SHARE");
  if (env != nullptr && *env != '\0') return env;
  return KOVA_DEFAULT_SHARE;  // set by the build to the source tree's share/
}

}  // namespace platform
