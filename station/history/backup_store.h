// Saving and reloading the station state: FILE Save, Load and Append, the backup at quit and
// at start-up ("/B"), and the network file a master station keeps in the NET path.
//
// Every backup goes through the station directory's atomic write (a temporary file renamed
// over the old one), so a save that dies half-way leaves the previous backup whole. A save that
// fails says so on the status row and reports false; at quit the program then goes on instead
// of ending with the state unsaved.
#pragma once

#include <string>

#include "platform/clock/clock.h"
#include "platform/files/station_dir.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/clock_stamps.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/history/backup_format.h"
#include "station/history/history_state.h"
#include "station/history/track_history.h"

namespace station {

struct BackupEnv {
  HistoryState& history;
  BackupTables tables;
  Settings& settings;  // NET path and period, LAN mode, Fade-gray
  ScreenState& screen;
  const ClockStamps& stamps;
};

// A name in the folder of its kind unless it has a drive letter, begins with "\" or "..".
std::string InKindDir(std::string_view kind_dir, std::string_view name);

class StationBackup final : public BackupStore {
 public:
  // `files` may be null (no station directory): saves then fail and reloads find nothing.
  StationBackup(BackupEnv env, Screen& screen, platform::Clock& clock,
                const platform::StationDir* files, TrackHistory& track_history, MapDrawer& map);

  void LoadBackup(const std::string& dos_name) override;
  bool SaveOnQuit() override;

  // FILE Save: the name question with the remembered name or "BK" + DDHHMM + ".BK".
  bool SaveAsked();
  // FILE Load and Append: lists BAKS and asks for the file.
  void ReloadAsked(ReloadMode mode);
  // FILE NET: the network file's path and period.
  void AskNetworkSettings();
  // The periodic step: in Master mode, the network file at its period.
  void NetworkFileStep();

  // Writes the backup under a full name (nothing for "BAKS\NONE.BK"), then the beacon log and
  // the track history (forced unless the name ends in "BACKUP.BK" or "DAT"). False when any
  // of them could not be written.
  bool Save(const std::string& full_name);
  // Reads a backup; false (tables untouched) when it cannot be read.
  bool Reload(const std::string& full_name, ReloadMode mode);

 private:
  bool AskAndSave(const std::string& default_name);
  void ListBackups();
  // Without the list pages, the map shows what a FILE reload left.
  void ShowMap();

  BackupEnv env_;
  Screen& screen_;
  platform::Clock& clock_;
  const platform::StationDir* files_;
  TrackHistory& track_history_;
  MapDrawer& map_;
};

}  // namespace station
