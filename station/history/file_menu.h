// The FILE menu: Load, Append and Save of the backup, Replay of a track file, the network file
// settings. Entries whose parts are not built say so.
#pragma once

#include <string>

#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/history/backup_store.h"
#include "station/history/replay.h"

namespace station {

class FileMenu final : public KeyHandler {
 public:
  FileMenu(Screen& screen, StationBackup& backup, TrackReplay& replay)
      : screen_(screen), backup_(backup), replay_(replay) {}
  // "F" opens the menu.
  bool HandleKey(const std::string& key) override;

 private:
  void Choose(const std::string& entry);

  Screen& screen_;
  StationBackup& backup_;
  TrackReplay& replay_;
};

}  // namespace station
