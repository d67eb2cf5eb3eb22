// `kova --decode`: the batch decoder, with the station's own configuration when the station
// directory has one.
#include <iostream>
#include <memory>

#include "station/app/wiring.h"
#include "station/core/config/config_file.h"
#include "station/core/state/errors.h"
#include "station/decode/batch/batch_decode.h"

namespace station::app {
namespace {

// Takes the own station, the filters and the clock settings from the configuration file.
bool LoadDecodeStation(const std::string& dir, DecodeStation& station, std::string& error) {
  auto state = std::make_unique<StationState>();
  try {
    LoadConfiguration(platform::StationDir(dir), *state);
  } catch (const StationError& e) {
    if (e.Kind() == ErrorKind::kFileNotFound) return true;  // no configuration: defaults
    error = e.Detail();  // a short file: what was read still counts
  }
  const Settings& s = state->settings;
  if (!state->tables.plist[0].IsBlank()) {
    station.tables.plist[0] = state->tables.plist[0];
    station.tables.latest[0] = state->tables.latest[0];
  }
  station.settings.direct_filter = s.direct_filter;
  station.settings.hf_gate_filter = s.hf_gate;
  station.settings.junk_filter = s.junk_filter;
  station.settings.other_bcns_filter = s.other_beacons;
  station.settings.position_filter = s.position_filter;
  station.settings.space_mode = s.space_format;
  station.settings.autospace = s.autospace;
  station.settings.dx_mode = s.dx_mode;
  station.settings.altnet_to = s.altnet_to_address;
  station.settings.lan_mode = static_cast<int>(s.lan_mode);
  station.settings.tnc_type = static_cast<int>(s.tnc_type);
  station.settings.single_port_mode = s.single_port_mode;
  station.settings.arnav = s.arnav;
  station.settings.dgps = s.dgps;
  station.settings.gps_on_device_port = s.gps_on_second_port;
  station.settings.unproto_path = s.unproto_path;
  station.clock_keeps_utc = s.pc_clock_utc;
  station.hf = s.hf;
  station.time_zone_h = s.time_zone_h;
  return true;
}

}  // namespace

int DecodeCommand(const platform::Options& options) {
  return RunDecodeCommand(options, std::cin, std::cout, std::cerr, LoadDecodeStation);
}

}  // namespace station::app
