// What the received-line handler reads of the station's settings and screen. A plain copy, so
// the decoder and its tests need nothing of the configuration code; the program fills it from
// its settings before each line (DecodeSettingsFrom in station_adapter.h).
#pragma once

#include <string>

namespace station {

struct DecodeSettings {
  // FILTERS menu.
  bool direct_filter = false;
  bool hf_gate_filter = false;
  bool junk_filter = false;
  bool other_bcns_filter = true;
  bool position_filter = true;
  // MODES and FORMATS.
  bool space_mode = false;
  bool mscatter_mode = false;
  bool autospace = false;
  bool special_mode = false;
  bool game_mode = false;
  bool dx_mode = false;
  std::string altnet_to;  // AltNet TO address; empty = off
  int lan_mode = 0;       // 0 none, 1 Master, -1 Slave
  // Devices.
  int tnc_type = 0;  // -1 AEA, 9 PICO, 0 TAPR
  bool single_port_mode = false;
  bool arnav = false;
  bool dfjr_on_tnc_port = false;
  bool dgps = false;
  bool gps_on_device_port = false;
  bool cw_announcements = false;
  std::string unproto_path = " VIA RELAY,WIDE";
  // The check value of the remote transmitter-silence notice: the product of the two numbers
  // it carries must equal this.
  double silence_check_value = 7777;

  // Screen state at the time of the line.
  bool view_mode = false;       // the page shown is "VIEW"
  bool text_only = false;       // text-only screen mode
  bool plots_shown = false;     // a PLOTS display is on screen
  bool station_hooked = false;  // a station is hooked for its options
  bool tnc_dtr_on = true;       // the TNC port's DTR output (off while the port is on the GPS)
  bool tlm_page_shown = false;  // the telemetry page is on screen
};

inline bool MasterOrSlave(const DecodeSettings& s) {
  return s.lan_mode != 0;
}

}  // namespace station
