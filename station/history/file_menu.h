// The FILE menu: Load, Append and Save of the backup, the network file settings. Entries whose
// parts are not built say so.
#pragma once

#include <string>

#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/history/backup_store.h"

namespace station {

class FileMenu final : public KeyHandler {
 public:
  FileMenu(Screen& screen, StationBackup& backup) : screen_(screen), backup_(backup) {}
  // "F" opens the menu.
  bool HandleKey(const std::string& key) override;

 private:
  void Choose(const std::string& entry);

  Screen& screen_;
  StationBackup& backup_;
};

}  // namespace station
