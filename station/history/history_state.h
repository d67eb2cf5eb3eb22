// What the saved-state part keeps between operations: the track memory, the remembered backup
// name, the last replay file and the network file's mark.
#pragma once

#include <array>
#include <string>

#include "common/fixed_text.h"

namespace station {

// Track memory entries 1..kTrackTop (0 unused); at kTrackFull entries the next moving report
// writes the history file first.
inline constexpr int kTrackTop = 199;
inline constexpr int kTrackFull = 198;

struct HistoryState {
  std::array<common::Record80, kTrackTop + 1> track{};
  int track_count = 0;
  // Set when a file whose name begins with "FREQ" or "HF" is reloaded: the default name of
  // the next FILE Save.
  std::string remembered_backup_name;
  // The last reload was of the station's own backup (its status line matched LATEST 0).
  bool own_backup = false;
  // The last file replayed, the default of the next replay question.
  std::string last_replay_name;
  // When the network file was last saved (seconds of the day).
  double network_mark_s = 0;
};

}  // namespace station
