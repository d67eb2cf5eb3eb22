/*
 * Opens a one-key menu on "F" and passes the answer to the backup or replay object, or shows a
 * warning for entries that are not built. The status rows are restored once the chosen action has
 * returned.
 */
#include "station/history/file_menu.h"

namespace station {

bool FileMenu::HandleKey(const std::string& key) {
  // False tells the caller that the key was not used here.
  if (key != "F") return false;
  Choose(
      screen_.AskKey("FILE CMDs: Append, DOS, Load, Maplists, OrderLsts, Replay, Save, ZeroMem"));
  screen_.BlankRow(screen_.Rows());
  screen_.DrawDeviceLine();
  return true;
}

void FileMenu::Choose(const std::string& entry) {
  if (entry == "A") {
    backup_.ReloadAsked(ReloadMode::kAppend);
  } else if (entry == "L") {
    backup_.ReloadAsked(ReloadMode::kLoad);
  } else if (entry == "S") {
    backup_.SaveAsked();
  } else if (entry == "N") {
    // "N" works although the prompt does not list it.
    backup_.AskNetworkSettings();
  } else if (entry == "D") {
    screen_.ShowStatusWarning(" The command shell is not built yet", colour::kRed);
  } else if (entry == "M") {
    screen_.ShowStatusWarning(" The map list listing is not built yet", colour::kRed);
  } else if (entry == "O") {
    screen_.ShowStatusWarning(" Ordering the lists is not built yet", colour::kRed);
  } else if (entry == "R") {
    replay_.ReplayFile();
  } else if (entry == "Z") {
    screen_.ShowStatusWarning(" Clearing the tables is not built yet", colour::kRed);
  }
}

}  // namespace station
