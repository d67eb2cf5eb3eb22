/*
 * Turns the operator's file questions and the timed network step into saves and reloads of the
 * station state. Saves meet in Save, which builds the text with BackupText, writes it through the
 * station directory and then has the track history write its own two files. Reloads meet in
 * Reload, which reads the whole file before ReloadBackupText changes the tables held in env_. The
 * file questions add a missing extension first and the folder second, so the test for the NONE
 * name sees a full name.
 */
#include "station/history/backup_store.h"

#include <cmath>

#include "common/basic_string.h"

namespace station {

namespace {

constexpr std::string_view kNoneName = "BAKS\\NONE.BK";
constexpr std::string_view kQuitName = "BACKUP.BK";
constexpr double kMasterMode = 1;
constexpr int kListColumns = 5;
constexpr int kListColumnWidth = 16;

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() &&
         common::Upper(text.substr(text.size() - tail.size())) == common::Upper(tail);
}

bool StartsWith(std::string_view text, std::string_view head) {
  return text.size() >= head.size() &&
         common::Upper(text.substr(0, head.size())) == common::Upper(head);
}

// A name with no "." at or after `from` (0-based) gets ".BK".
std::string WithBackupExtension(std::string name, std::size_t from) {
  // `from` steps over dots that belong to a path: with 2, "..\MINE" becomes "..\MINE.BK". A start
  // past the end of a short name finds nothing, so "A" becomes "A.BK".
  if (name.find('.', from) == std::string::npos) name += ".BK";
  return name;
}

}  // namespace

std::string InKindDir(std::string_view kind_dir, std::string_view name) {
  // The size test comes first so that a one-letter name never reads name[1]. "BACKUP.BK" becomes
  // "BAKS\BACKUP.BK", while "C:\X.BK" stays as it is.
  const bool as_is =
      (name.size() >= 2 && name[1] == ':') || StartsWith(name, "\\") || StartsWith(name, "..");
  return as_is ? std::string(name) : std::string(kind_dir) + "\\" + std::string(name);
}

StationBackup::StationBackup(BackupEnv env, Screen& screen, platform::Clock& clock,
                             const platform::StationDir* files, TrackHistory& track_history,
                             MapDrawer& map)
    : env_(env),
      screen_(screen),
      clock_(clock),
      files_(files),
      track_history_(track_history),
      map_(map) {}

void StationBackup::LoadBackup(const std::string& dos_name) {
  // "BACKUP.BK" lies in BAKS; a NET path names its own folder.
  Reload(InKindDir("BAKS", dos_name), ReloadMode::kLoad);
}

bool StationBackup::SaveOnQuit() {
  return AskAndSave(std::string(kQuitName));
}

bool StationBackup::SaveAsked() {
  const std::string& remembered = env_.history.remembered_backup_name;
  return AskAndSave(remembered.empty() ? "BK" + env_.stamps.day_hour_minute + ".BK" : remembered);
}

bool StationBackup::AskAndSave(const std::string& default_name) {
  std::string name =
      screen_.AskText("Enter (N)ONE or filename if other than (" + default_name + ")");
  if (name.empty()) name = default_name;
  if (name == "N") name = "NONE";
  const std::string full = InKindDir("BAKS", WithBackupExtension(name, 2));
  // Declining to save counts as success, so an answer of "N", by now "BAKS\NONE.BK", does not hold
  // up a quit.
  if (common::Upper(full) == kNoneName) return true;
  return Save(full);
}

bool StationBackup::Save(const std::string& full_name) {
  if (common::Upper(full_name) == kNoneName) return true;
  screen_.PrintAt(screen_.Rows() - 2, 1, " SAVING " + full_name);
  const BackupTables& t = env_.tables;
  const std::string text = BackupText(t.tables, t.messages, t.view);
  // This text stands when files_ is null, because the write that could replace it is then not
  // called.
  std::string error = "no station directory";
  if (files_ == nullptr || !files_->WriteFileAtomic(full_name, text, error)) {
    screen_.ShowStatusWarning(" NOT SAVED: " + full_name + " (" + error + ")", colour::kRed);
    return false;
  }
  const bool unforced = EndsWith(full_name, "BACKUP.BK") || EndsWith(full_name, "DAT");
  const HistoryWrite why = unforced ? HistoryWrite::kUnforced : HistoryWrite::kForced;
  // Both writes run before their results are combined; joined directly with &&, a failed beacon
  // log would keep the history file from being written.
  const bool log_saved = track_history_.WriteBeaconLog(why);
  const bool history_saved = track_history_.WriteHistoryFile(why);
  return log_saved && history_saved;
}

bool StationBackup::Reload(const std::string& full_name, ReloadMode mode) {
  if (!env_.settings.net_path.empty()) {
    screen_.ShowShortMessage(" Getting " + full_name, colour::kGreen);
  }
  const std::optional<std::string> text =
      files_ != nullptr ? files_->ReadFile(full_name) : std::nullopt;
  // Leaves before fading, own_backup or the tables change, so a failed read keeps the present
  // state.
  if (!text) return false;
  if (common::Upper(full_name) != "BAKS\\BACKUP.BK") env_.settings.fading = false;
  const ReloadOutcome outcome = ReloadBackupText(*text, mode, env_.tables);
  env_.history.own_backup = outcome.own_backup;
  env_.screen.redraw_requested = true;
  return true;
}

void StationBackup::ListBackups() {
  screen_.ClearScreen();
  screen_.PrintAt(2, 1, "The following backup files are available....");
  const std::vector<std::string> names =
      files_ != nullptr ? files_->List("BAKS\\*.*") : std::vector<std::string>{};
  const int last_row = screen_.Rows() - 3;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Names fill a row before the next begins: entry 7 goes to row 4 + 7 / 5 = 5, column 1 + 2 *
    // 16 = 33.
    const int row = 4 + static_cast<int>(i) / kListColumns;
    if (row > last_row) break;
    screen_.PrintAt(row, 1 + static_cast<int>(i % kListColumns) * kListColumnWidth, names[i]);
  }
}

void StationBackup::ReloadAsked(ReloadMode mode) {
  ListBackups();
  std::string name = screen_.AskText("Enter file for reload (B for BACKUP or CR for none):");
  if (name.empty()) {
    screen_.BlankRow(screen_.Rows());
    screen_.ShowNotice("KOVA HAS RESUMED PROCESSING... Enter next KOVA command...");
    screen_.PrintAt(screen_.Rows() - 3, 1, "load aborted... ");
    ShowMap();
    return;
  }
  if (name == "B") name = std::string(kQuitName);
  name = WithBackupExtension(name, 1);
  if (StartsWith(name, "FREQ") || StartsWith(name, "HF")) {
    // Kept with its extension, this name replaces the day and time name as the default in
    // SaveAsked.
    env_.history.remembered_backup_name = name;
  }
  Reload(InKindDir("BAKS", name), mode);
  ShowMap();
}

void StationBackup::ShowMap() {
  // Reload asked for a redraw; it is done right here, so the request is dropped.
  env_.screen.redraw_requested = false;
  env_.screen.display_name = "MAP";
  screen_.ClearScreen();
  map_.DrawMap();
  screen_.DrawDeviceLine();
}

void StationBackup::AskNetworkSettings() {
  // An empty path turns NetworkFileStep off.
  env_.settings.net_path = screen_.AskTextAsTyped("Enter path for BACKUP file");
  screen_.AskNumber("Enter update periodicity in Seconds", env_.settings.net_period_s);
}

void StationBackup::NetworkFileStep() {
  Settings& s = env_.settings;
  if (s.net_path.empty()) return;
  const double now = clock_.SecondsSinceMidnight();
  // The absolute difference carries the timer over midnight: with a mark of 86390 and a time of 5
  // it is 86385, where a signed difference would stay negative for most of the day.
  if (!(std::fabs(now - env_.history.network_mark_s) > s.net_period_s)) return;
  // The mark moves before the save, so a failed one is tried again only after another full period.
  env_.history.network_mark_s = now;
  // The path and file name are joined as they are, so the path must bring its own closing
  // separator. The "DAT" ending makes Save treat the track files as unforced.
  if (s.lan_mode == kMasterMode) Save(s.net_path + "KOVA.DAT");
}

}  // namespace station
