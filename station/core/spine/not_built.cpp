#include "station/core/spine/not_built.h"

namespace station {

void NotBuiltNotice::Show(const std::string& entry) {
  // The insert fails for a name already held, so repeated calls leave the row alone.
  if (!shown_.insert(entry).second) return;
  screen_.ShowStatusWarning(" " + entry + " is not built yet", colour::kRed);
}

void NotBuiltWeather::ReadWeather() {
  notice_.Show("Weather station input");
}

void NotBuiltBackup::LoadBackup(const std::string&) {
  notice_.Show("Backup reload");
}

bool NotBuiltBackup::SaveOnQuit() {
  notice_.Show("Backup save");
  return true;
}

std::string NotBuiltMouse::MouseToKey(const platform::MouseState& mouse) {
  if (mouse.buttons != 0) notice_.Show("Mouse commands");
  return {};
}

}  // namespace station
