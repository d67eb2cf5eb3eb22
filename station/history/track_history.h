// The track memory (a copy of the station record each time a report moves a station), the
// track history file it is written to, and the beacon log of the ALL list.
//
// Failures keep what was not written: a history file that cannot be written leaves the memory
// as it was (a full memory then drops its oldest entry instead of growing past the table), and
// a save that is neither forced nor asked for by the Log toggle writes and clears nothing. Two
// writes in the same minute share the file name; the later one adds to the file instead of
// replacing it.
#pragma once

#include <string>

#include "platform/files/station_dir.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/clock_stamps.h"
#include "station/core/state/settings.h"
#include "station/history/history_state.h"
#include "station/maps/map_links.h"
#include "station/tables/tables_data.h"

namespace station {

struct TrackHistoryEnv {
  HistoryState& history;
  Tables& tables;  // the ALL list the beacon log writes and marks logged
  const Settings& settings;
  const ClockStamps& stamps;
};

// Why a history or log write runs.
enum class HistoryWrite {
  kMemoryFull,  // the track memory is full: with logging off it is cleared unwritten
  kUnforced,    // a save under "BACKUP.BK" or the network file: only with logging on
  kForced,      // a save under a name of its own: written whether or not logging is on
};

class TrackHistory final : public StationUpdateListener, public TrackMemory {
 public:
  // `files` may be null (no station directory): every write then fails.
  TrackHistory(TrackHistoryEnv env, Screen& screen, const platform::StationDir* files);

  // A moved station goes into the track memory.
  void StationUpdated(const StationUpdateEvent& event) override;
  double EntriesUsed() override { return env_.history.track_count; }

  void Add(const common::Record80& record);
  // False when the file could not be written (the error is on screen).
  bool WriteHistoryFile(HistoryWrite why);
  bool WriteBeaconLog(HistoryWrite why);

  std::string HistoryFileName() const;  // "HSTS\TK" + DDHHMM + ".HST"
  std::string BeaconLogName() const;    // "LOGS\BL" (or "DX") + DDHHMM + ".LOG"

 private:
  bool Writes(HistoryWrite why) const;
  // Adds `text` to the file (a new file when there is none) through the atomic write.
  bool AddToFile(const std::string& name, const std::string& text);
  void DropOldest();

  TrackHistoryEnv env_;
  Screen& screen_;
  const platform::StationDir* files_;
};

}  // namespace station
