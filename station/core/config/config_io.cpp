// Reading and writing the configuration file in the station directory.
#include "station/core/config/config_file.h"
#include "station/core/state/errors.h"

namespace station {

void LoadConfiguration(const platform::StationDir& dir, const ConfigurationData& state) {
  const std::string name = ConfigFileName(state.settings);
  // The disk name drops trailing blanks, while the error below carries the name as built. When the
  // file is missing, the state has not been touched.
  const auto text = dir.ReadFile(HostConfigName(name));
  if (!text) throw StationError(ErrorKind::kFileNotFound, name);
  // The current stamp replaces the saved one in the first record.
  ParseConfiguration(*text, state, state.stamps.day_hour_minute);
}

std::string KeepDamagedConfiguration(const platform::StationDir& dir, const Settings& settings,
                                     const std::string& damage) {
  const std::string notice = damage + ": answering the first-run questions; ";
  const auto text = dir.ReadFile(HostConfigName(ConfigFileName(settings)));
  std::string error;
  // The write is tried only after a successful read. If the read fails, error stays empty and the
  // notice ends without a reason.
  if (text && dir.WriteFileAtomic(kDamagedConfigName, *text, error)) {
    return notice + "the old file is kept as " + kDamagedConfigName;
  }
  return notice + "the old file could NOT be kept as " + kDamagedConfigName + " " + error;
}

bool WriteConfiguration(const platform::StationDir& dir, const ConfigurationData& state,
                        std::string& error) {
  // The text is built in full before the directory is asked to write it.
  return dir.WriteFileAtomic(HostConfigName(ConfigFileName(state.settings)),
                             ConfigurationText(state), error);
}

}  // namespace station
