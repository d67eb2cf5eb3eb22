// Reading and writing the configuration file in the station directory.
#include "station/core/config/config_file.h"
#include "station/core/state/errors.h"

namespace station {

void LoadConfiguration(const platform::StationDir& dir, const ConfigurationData& state) {
  const std::string name = ConfigFileName(state.settings);
  const auto text = dir.ReadFile(HostConfigName(name));
  if (!text) throw StationError(ErrorKind::kFileNotFound, name);
  ParseConfiguration(*text, state, state.stamps.day_hour_minute);
}

bool WriteConfiguration(const platform::StationDir& dir, const ConfigurationData& state,
                        std::string& error) {
  return dir.WriteFileAtomic(HostConfigName(ConfigFileName(state.settings)),
                             ConfigurationText(state), error);
}

}  // namespace station
