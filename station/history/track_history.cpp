/*
 * Collects the records of moved stations in a table shared through env_.history and appends them,
 * or the lines of the ALL list, to files named by the minute. Station updates go through Add,
 * which starts a write by itself once the table is full; saves call the two write methods
 * directly. Both writers ask Writes for permission, build the whole text first and hand it to
 * AddToFile, and an error there returns before anything is cleared or marked.
 */
#include "station/history/track_history.h"

#include <algorithm>

#include "station/tables/station_tables.h"

namespace station {

namespace {
constexpr int kSavedAlert = 2;
constexpr int kHistoryNameColumn = 25;
constexpr int kLogNameColumn = 50;
constexpr std::string_view kDirectoryError = "ERROR! Check your KOVA SUBDIRECTORIES";
}  // namespace

TrackHistory::TrackHistory(TrackHistoryEnv env, Screen& screen, const platform::StationDir* files)
    : env_(env), screen_(screen), files_(files) {}

void TrackHistory::StationUpdated(const StationUpdateEvent& event) {
  if (event.moved) Add(event.record);
}

// The write comes before the drop: a successful write empties the table, so an entry is dropped
// only when writes have failed up to kTrackTop.
void TrackHistory::Add(const common::Record80& record) {
  HistoryState& h = env_.history;
  if (h.track_count >= kTrackFull) WriteHistoryFile(HistoryWrite::kMemoryFull);
  if (h.track_count >= kTrackTop) DropOldest();
  // The clamp keeps the index within 1 to kTrackTop even if the shared count was negative: -5
  // becomes 0, and the record goes to entry 1.
  h.track_count = std::clamp(h.track_count, 0, kTrackTop - 1) + 1;
  h.track[static_cast<std::size_t>(h.track_count)] = record;
}

void TrackHistory::DropOldest() {
  HistoryState& h = env_.history;
  // Entries 2 and up move down by one over entry 1, which frees the last entry for the record Add
  // is about to store.
  std::move(h.track.begin() + 2, h.track.end(), h.track.begin() + 1);
  h.track_count = kTrackTop - 1;
}

std::string TrackHistory::HistoryFileName() const {
  return "HSTS\\TK" + env_.stamps.day_hour_minute + ".HST";
}

std::string TrackHistory::BeaconLogName() const {
  return std::string("LOGS\\") + (env_.settings.dx_mode ? "DX" : "BL") +
         env_.stamps.day_hour_minute + ".LOG";
}

bool TrackHistory::Writes(HistoryWrite why) const {
  return env_.settings.packet_log || why == HistoryWrite::kForced;
}

bool TrackHistory::AddToFile(const std::string& name, const std::string& text) {
  std::string error;
  if (files_ != nullptr) {
    // The atomic write takes the whole content of the file, so the old text is read and put in
    // front of the new.
    const std::string before = files_->ReadFile(name).value_or("");
    if (files_->WriteFileAtomic(name, before + text, error)) return true;
  }
  screen_.ShowShortMessage(kDirectoryError, colour::kRed);
  return false;
}

bool TrackHistory::WriteHistoryFile(HistoryWrite why) {
  HistoryState& h = env_.history;
  if (h.track_count <= 0) return true;
  if (Writes(why)) {
    const std::string name = HistoryFileName();
    screen_.PrintAt(screen_.Rows() - 2, kHistoryNameColumn, " Saving " + name);
    std::string text;
    for (int i = 1; i <= std::min(h.track_count, kTrackTop); ++i) {
      text += h.track[static_cast<std::size_t>(i)].Trimmed();
      text += "\r\n";
    }
    if (!AddToFile(name, text)) return false;
  } else if (why == HistoryWrite::kUnforced) {
    return true;  // nothing written, nothing cleared
  }
  // Reached after a good write and also for a full memory with logging off. Resetting the count is
  // enough, as later records overwrite the old entries.
  h.track_count = 0;
  screen_.Alert(kSavedAlert);
  return true;
}

bool TrackHistory::WriteBeaconLog(HistoryWrite why) {
  Tables& t = env_.tables;
  if (t.all_count <= 0 && t.all_held_unlogged.empty()) return true;
  if (!Writes(why)) return true;
  const std::string name = BeaconLogName();
  screen_.PrintAt(screen_.Rows() - 2, kLogNameColumn, " Saving " + name);
  std::string text;
  // Lines that left the full list before any log took them come first.
  for (const common::Record80& line : t.all_held_unlogged) {
    text += line.Trimmed();
    text += "\r\n";
  }
  for (int i = 1; i <= std::min(t.all_count, kTableTop); ++i) {
    text += t.all[static_cast<std::size_t>(i)].Trimmed();
    text += "\r\n";
  }
  if (!AddToFile(name, text)) return false;
  // Marked only after the file took the text, so a failed write leaves the lines to a later log.
  MarkAllLogged(t);
  screen_.Alert(kSavedAlert);
  return true;
}

}  // namespace station
