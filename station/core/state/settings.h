// The settings the configuration file holds and the menus change. The member initialisers are
// the start-up defaults, so a missing or short configuration file still gives a working set-up.
//
// Flags are bool here; the configuration file writes them as -1 (on) and 0 (off). The two
// 80-character own lines (the own station record and the own status line) are not settings:
// they are entry 0 of the P-List and of the LATEST list in the station tables.
#pragma once

#include <array>
#include <string>

namespace station {

inline constexpr const char* kVersionText = "7.7e";

// Weather station type on the second port (file line 13).
namespace wx_type {
inline constexpr double kNone = 0;
inline constexpr double kUltimeter = -1;
inline constexpr double kDavis = -5;
inline constexpr double kDavisBarometer = -4;
}  // namespace wx_type

// DF unit on the second port (line 14, first item) and the DF SETUP unit (second item).
namespace df_unit {
inline constexpr double kNone = 0;
inline constexpr double kQ9dfx = -1;
inline constexpr double kDopplerSystems = 99;
inline constexpr double kDfjr = 98;
inline constexpr double kSetupDfsp = 55;
inline constexpr double kSetupDfjr = 66;
}  // namespace df_unit

// TNC type (line 5).
namespace tnc_type {
inline constexpr double kTapr = 0;
inline constexpr double kAea = -1;
inline constexpr double kPico = 9;
// A KISS TNC (behind the station's KISS adapter): no initialisation file is sent.
inline constexpr double kKiss = 2;
}  // namespace tnc_type

struct Settings {
  // --- Command line -------------------------------------------------------------------------
  std::string config_extension = "KOV";  // "/XXX" (may be shorter, or end in blanks)
  bool load_backup_at_start = false;     // "/B"

  // --- Line 3: map list ----------------------------------------------------------------------
  std::string map_list_name = "MAPLIST.USA";

  // --- Lines 4-6: TNC ------------------------------------------------------------------------
  std::string tnc_port_name = "COM1:";  // "COM1:".."COM4:" or "NONE"
  std::string first_port_device = "TNC";
  double tnc_type = tnc_type::kTapr;
  double dual_port_tnc = 0;  // 1 KAM, 2 AEA PK-900/2232, 0 neither
  bool tnc_present = true;
  std::string tnc_baud_text = "4800";
  bool device_600_baud = false;

  // Line 7 (the map centre and range) goes to MapState::view, lines 44-47 (the views of the
  // number keys 3, 5, 7 and 9) to MapState::saved_views.

  // --- Line 8: maximum time between own packets ----------------------------------------------
  double max_packet_interval_s = 1200;

  // --- Line 9 / 10 ---------------------------------------------------------------------------
  std::string unproto_path = " VIA RELAY,WIDE";
  bool hf = false;

  // --- Lines 11-12: second port --------------------------------------------------------------
  bool gps_on_second_port = false;  // GPS or LORAN
  std::string second_port_name = "NONE";
  bool single_port_mode = false;      // the GPS shares the TNC port
  bool hardware_single_port = false;  // HSP switching
  std::string second_port_baud_text = "4800";

  // --- Line 13: weather ----------------------------------------------------------------------
  double weather_station_type = wx_type::kNone;
  double rain_gauge_resolution = 0;  // 100, 10 or 0
  bool other_wx_symbols = false;     // WX DISPLAYS "OtherWXsyms"

  // --- Line 14: DF ---------------------------------------------------------------------------
  double df_unit = df_unit::kNone;
  double df_setup_unit = df_unit::kNone;

  // --- Line 15-16 ----------------------------------------------------------------------------
  bool klynas_street_output = false;
  bool other_device = false;  // second-port device sent NMEA of the selected station
  bool autospace = false;
  bool space_format = false;

  // --- Line 17: second-port poll and the GPS/WX/DF transmit period ---------------------------
  double poll_period_s = 30;
  double gps_transmit_period_s = 540;

  // --- Line 18 -------------------------------------------------------------------------------
  bool dgps = false;
  bool arnav = false;

  // --- Line 20 -------------------------------------------------------------------------------
  double time_zone_h = -5;
  bool pc_clock_utc = false;
  bool other_beacons = true;  // FILTERS "Other/BCNS"

  // --- Line 21-23 ----------------------------------------------------------------------------
  bool beeps_off = false;
  bool screen_saver = false;
  bool dx_mode = false;
  double cw_speed_wpm = 15;
  bool packet_log = false;
  bool dx_frequency_display = false;  // CW menu "FREQ(dx)"
  double dx_band_filter = 0;          // 0 all, 1 HF only, 2 VHF only

  // --- Line 24 -------------------------------------------------------------------------------
  double redraw_period_s = 0;
  double magnetic_variation_deg = 0;  // whole degrees, west negative
  double average_ground_level_ft = 0;

  // --- Line 25: weather alarms ---------------------------------------------------------------
  double wx_alarm_high_temp = 999;
  double wx_alarm_low_temp = -99;
  double wx_alarm_rain_tenths = 99;
  double wx_alarm_wind = 99;
  bool metric = false;
  double wx_alarm_range_miles = 1024;

  // --- Line 26 -------------------------------------------------------------------------------
  std::string relay_name = "RELAY";
  double max_text_rows = 43;        // the saved value replaces the probed one
  bool max_text_rows_read = false;  // line 26 was read (the probed maximum is kept otherwise)
  std::string altnet_to_address;

  // --- Line 27 -------------------------------------------------------------------------------
  bool inputs_locked = false;
  bool map_redraw = false;   // timed map redraw enabled
  double wx_label_kind = 0;  // 0 callsigns, 1 winds, 9 temperatures, 8 pressures
  bool wx_just_w = false;    // WX DISPLAYS "JustW"

  // --- Line 28: LAN and network file ---------------------------------------------------------
  double lan_mode = 0;  // 0 none, 1 Master, -1 Slave
  double net_period_s = 0;
  std::string net_path;

  // --- Line 29: reference position of the GPS error check ------------------------------------
  double reference_lat_deg = 0;
  double reference_lon_deg = 0;
  bool gps_error_check = false;  // MODES "P" (not saved)

  // --- Line 30 -------------------------------------------------------------------------------
  std::string alt_path_name;
  double alt_path_percent = 0;  // 0 = never
  bool dead_reckoning = true;   // CONTROLS "DR"
  bool junk_filter = false;     // FILTERS "Junk"
  bool two_port = false;        // BANDS "2PORT"
  bool hf_gate = false;         // FILTERS "HFgate"

  // --- Line 31 -------------------------------------------------------------------------------
  double nmea_sentence_choice = 0;  // 0 both GGA and RMC, 7 GGA only, -7 RMC only

  // --- Lines 32-43: named digipeater paths, index 1-12 (0 unused), 64 characters each -------
  std::array<std::string, 13> named_paths = {"",
                                             "*",
                                             "*",
                                             "*",
                                             "*",
                                             "*",
                                             "*",
                                             "*",
                                             "*",
                                             "*",
                                             "NO VIA NONE",
                                             "RW VIA RELAY,WIDE",
                                             "WW VIA WIDE,WIDE"};

  // --- Settings the menus change that the file does not keep (start-up defaults) ------------
  bool transmit_enabled = true;  // CONTROLS "Xmt" (always off without a TNC)
  bool uplinks = true;           // CONTROLS "Uplnks"
  bool fading = true;            // FILTERS "Fade-gray"
  bool position_filter = true;   // FILTERS "PosFltr"
  bool direct_filter = false;    // FILTERS "Direct"
  // FILTERS "Open-chan": every destination is taken, as today's channel uses them (on for a
  // network feed and for `kova --decode`).
  bool open_channel = false;
  bool special_mode = false;
  bool meteor_scatter = false;  // FORMATS "Mscatter"
  bool game_mode = false;
  bool cw_identification = false;  // CW menu "Enable"/"Disable"
  bool qrt = false;                // F6
  bool gps_input_on = true;        // SETUP GPS "Off/On-GPS"
  double status_interval_s = 120;
  double position_interval_s = 30;
  std::string last_path_sent = " VIA RELAY,WIDE";
  std::string ssid_symbols = "aUfbYX's>SOjRkv";
  std::string query_text = "?KOVA?";

  // --- Set by the first-run questions --------------------------------------------------------
  bool new_setup = false;             // shows the "MAP is defaulted" notice at start-up
  double general_queries_queued = 0;  // 2 after a new set-up; the transmit schedule sends them
};

// Assigns the start-up defaults (before the command line and the file are read).
inline void StartupDefaults(Settings& settings) {
  settings = Settings{};
}

}  // namespace station
