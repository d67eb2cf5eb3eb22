// The status flags line and the device line for a table of settings.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "station/core/screen/screen.h"
#include "station/state/station_views.h"

namespace station {
namespace {

// Checks both line builders from tables: each case changes a default Settings through a small
// function, and the complete resulting line is compared with the expected text. Comparing whole
// lines also fixes the field order, the spacing and the defaults, so changing one default or field
// can fail many cases at once. The cases mainly switch on competing settings together to show
// which one wins.
struct LineCase {
  const char* name;
  std::function<void(Settings&)> change;
  const char* expected;
};

TEST(StatusLineText, FieldsFollowTheSettings) {
  const std::vector<LineCase> cases = {
      {"defaults", [](Settings&) {},
       " XMT | log | UP | DR | cw |PFL| BCNS |   VHF |FADE|VIA RELAY,WIDE              "},
      {"all upper case",
       [](Settings& s) {
         s.packet_log = true;
         s.cw_identification = true;
         s.two_port = true;
         s.hf = true;
         // "*SPCL*" shows only because other_beacons keeps its default and none of the settings
         // tested before it is on.
         s.special_mode = true;
       },
       " XMT | LOG | UP | DR | CW |PFL|*SPCL*| 2*HF  |FADE|VIA RELAY,WIDE              "},
      {"all lower case",
       [](Settings& s) {
         s.transmit_enabled = false;
         s.uplinks = false;
         s.dead_reckoning = false;
         s.position_filter = false;
         s.fading = false;
         // An empty path must still fill its 28 columns with blanks.
         s.unproto_path = "";
       },
       " xmt | log | up | dr | cw |pfl| BCNS |   VHF |fade|                            "},
      {"no TNC means no transmitting", [](Settings& s) { s.tnc_present = false; },
       " xmt | log | UP | DR | cw |PFL| BCNS |   VHF |FADE|VIA RELAY,WIDE              "},
      {"QRT beats LOG, FREQ beats WX, DX beats the rest",
       [](Settings& s) {
         s.qrt = true;
         s.packet_log = true;
         s.dx_frequency_display = true;
         s.other_wx_symbols = true;
         s.dx_mode = true;
         // Flags that should lose are switched on too, so the case fails if the order of the tests
         // changes.
         s.special_mode = true;
       },
       " XMT | QRT | UP | DR |FREQ|PFL| *DX* |   VHF |FADE|VIA RELAY,WIDE              "},
      {"WX symbols, OTHR by the space format",
       [](Settings& s) {
         s.other_wx_symbols = true;
         // The space format alone is enough for "OTHR", though other_beacons is still on, and it
         // hides special_mode.
         s.space_format = true;
         s.special_mode = true;
       },
       " XMT | log | UP | DR | WX |PFL| OTHR |   VHF |FADE|VIA RELAY,WIDE              "},
      {"path keeps 28 characters without its first",
       [](Settings& s) {
         // The leading blank is dropped and the next 28 characters end inside "WIDE3-3", so "-3"
         // and the last call are cut.
         s.unproto_path = " VIA RELAY,WIDE,WIDE2-2,WIDE3-3,KB5ABC";
         s.other_beacons = false;
       },
       " XMT | log | UP | DR | cw |PFL| OTHR |   VHF |FADE|VIA RELAY,WIDE,WIDE2-2,WIDE3"},
  };
  for (const auto& c : cases) {
    // A new state for each case keeps one case's changes out of the next.
    StationState state;
    c.change(state.settings);
    const std::string line = StatusLineText(state.settings);
    EXPECT_EQ(line, c.expected) << c.name;
    // The size check also catches an expected text that was itself typed with the wrong length.
    EXPECT_EQ(line.size(), 79u) << c.name;
  }
}

TEST(DeviceLineText, FieldsFollowTheSettings) {
  const std::vector<LineCase> cases = {
      {"defaults", [](Settings&) {},
       "     | TNC | 4800    | 15|   |filtrs| 30/ 540|dgps|MYA RELAY |    | USA| BEEPS "},
      {"weather station, Davis wins",
       [](Settings& s) {
         // A Davis is also a weather station, so "WX" is chosen first and then replaced by "DVS".
         s.weather_station_type = wx_type::kDavis;
         s.df_setup_unit = df_unit::kSetupDfsp;
         s.screen_saver = true;
         s.beeps_off = true;
       },
       " DFS | DVS | SCRNSVR | 15|   |filtrs| 30/ 540|dgps|MYA RELAY |    | USA| beeps "},
      {"Ultimeter and dfJr",
       [](Settings& s) {
         s.weather_station_type = wx_type::kUltimeter;
         s.df_setup_unit = df_unit::kSetupDfjr;
         s.average_ground_level_ft = 350;
       },
       " DFj | WX  | AGL= 350| 15|   |filtrs| 30/ 540|dgps|MYA RELAY |    | USA| BEEPS "},
      {"HSP with a PICO, a GPS later overrides",
       [](Settings& s) {
         s.hardware_single_port = true;
         // Single port mode is what lets choice 7 appear as "GGA" here, as no GPS is on the second
         // port.
         s.single_port_mode = true;
         s.tnc_type = tnc_type::kPico;
         s.nmea_sentence_choice = 7;
         s.map_redraw = true;
       },
       "     | PCO | REDRAW  | 15|GGA|filtrs| 30/ 540|dgps|MYA RELAY |    | USA| BEEPS "},
      {"GPS, RMC only, locked, junk, alternate path",
       [](Settings& s) {
         s.gps_on_second_port = true;
         s.nmea_sentence_choice = -7;
         s.inputs_locked = true;
         // Redraw and lock are both on; "LOCKED" is tested later and wins.
         s.map_redraw = true;
         s.junk_filter = true;
         s.alt_path_name = "RW";
         s.alt_path_percent = 25;
         s.gps_transmit_period_s = 180;
         s.dgps = true;
         // The extension starts at character 9, so the map field reads "GPS" instead of the
         // default "USA".
         s.map_list_name = "MAPLIST.GPS";
       },
       "     | GPS | LOCKED  | 15|RMC| JUNK | 30/ 180|DGPS|MYA RELAY |RW25| GPS| BEEPS "},
      {"GPS off, HF gate, direct, long relay name",
       [](Settings& s) {
         s.gps_on_second_port = true;
         s.arnav = true;
         // "GPS" and "ARNAV" are both chosen on the way, then "OFF" replaces them.
         s.gps_input_on = false;
         s.hf_gate = true;
         s.junk_filter = true;
         s.direct_filter = true;
         // Eight characters are cut to the field's six, "WIDE2-".
         s.relay_name = "WIDE2-2X";
         s.cw_speed_wpm = 20;
         // A one-digit period makes the field shorter, " 5/ 540" against " 30/ 540", as this field
         // isn't padded.
         s.poll_period_s = 5;
       },
       "     | OFF | 4800    | 20|GFL|DIRECT| 5/ 540|dgps|MYA WIDE2-|    | USA| BEEPS "},
      {"street output and the other device",
       [](Settings& s) {
         s.klynas_street_output = true;
         s.other_device = true;
         // Of the three devices switched on, "DLRME" is tested last and wins over "DF" and
         // "STRTS".
         s.df_unit = df_unit::kDfjr;
         s.tnc_baud_text = "1200";
       },
       "     |DLRME| 1200    | 15|   |filtrs| 30/ 540|dgps|MYA RELAY |    | USA| BEEPS "},
  };
  for (const auto& c : cases) {
    StationState state;
    c.change(state.settings);
    // No length check here, since this line's width varies with its numbers.
    EXPECT_EQ(DeviceLineText(state.settings), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace station
