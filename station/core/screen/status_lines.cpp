// The texts of the status flags line and the device line, field by field.
#include <string>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/core/screen/screen.h"

namespace station {
namespace {

// Turns a Settings value into the two status texts by joining short field strings in a fixed
// order, with no state kept between calls. Most fields bring their own leading "|", so the order
// of the appends is the layout. Status line helpers return at the first match, while the device
// line helpers let later assignments overwrite earlier ones. In both, reordering the tests changes
// which setting is shown.
const char* Pick(bool on, const char* upper, const char* lower) {
  return on ? upper : lower;
}

std::string TransmitField(const Settings& s) {
  return Pick(s.transmit_enabled && s.tnc_present, " XMT ", " xmt ");
}

std::string QuietOrLogField(const Settings& s) {
  if (s.qrt) return "| QRT ";
  return Pick(s.packet_log, "| LOG ", "| log ");
}

std::string FrequencyWeatherOrCwField(const Settings& s) {
  if (s.dx_frequency_display) return "|FREQ";
  if (s.other_wx_symbols) return "| WX ";
  return Pick(s.cw_identification, "| CW ", "| cw ");
}

std::string ModeField(const Settings& s) {
  if (s.dx_mode) return "| *DX* ";
  // This test comes before special_mode, so "OTHR" hides "*SPCL*" when both apply.
  if (!s.other_beacons || s.space_format || s.meteor_scatter) return "| OTHR ";
  if (s.special_mode) return "|*SPCL*";
  return "| BCNS ";
}

std::string PathField(const Settings& s) {
  // Mid counts from 1, so the path loses its first character. Padding to 28 keeps the line at 79
  // characters even for an empty path.
  return "|" + common::PadRight(common::Mid(s.unproto_path, 2, 28), 28);
}

}  // namespace

std::string StatusLineText(const Settings& s) {
  std::string line = TransmitField(s);
  line += QuietOrLogField(s);
  line += Pick(s.uplinks, "| UP ", "| up ");
  line += Pick(s.dead_reckoning, "| DR ", "| dr ");
  line += FrequencyWeatherOrCwField(s);
  line += Pick(s.position_filter, "|PFL", "|pfl");
  line += ModeField(s);
  line += Pick(s.two_port, "| 2*", "|   ");
  line += Pick(s.hf, "HF  ", "VHF ");
  line += Pick(s.fading, "|FADE", "|fade");
  line += PathField(s);
  return line;
}

namespace {

std::string DfField(const Settings& s) {
  if (s.df_setup_unit == df_unit::kSetupDfsp) return " DFS ";
  if (s.df_setup_unit == df_unit::kSetupDfjr) return " DFj ";
  return "     ";
}

bool IsDavis(const Settings& s) {
  return s.weather_station_type == wx_type::kDavis ||
         s.weather_station_type == wx_type::kDavisBarometer;
}

// The last matching test wins: a Pico on a hardware single port gives "PCO", but a GPS on the
// second port replaces it, and gps_input_on being off replaces whatever was chosen.
std::string DeviceField(const Settings& s) {
  std::string field = "| TNC ";
  if (s.weather_station_type != wx_type::kNone) field = "| WX  ";
  if (IsDavis(s)) field = "| DVS ";
  if (s.df_unit != df_unit::kNone) field = "| DF  ";
  if (s.single_port_mode) field = "| SPM ";
  if (s.hardware_single_port) field = "| HSP ";
  if (s.hardware_single_port && s.tnc_type == tnc_type::kPico) field = "| PCO ";
  if (s.gps_on_second_port) field = "| GPS ";
  if (s.klynas_street_output) field = "|STRTS";
  if (s.arnav) field = "|ARNAV";
  if (s.other_device) field = "|DLRME";
  if (!s.gps_input_on) field = "| OFF ";
  return field;
}

std::string ExtrasField(const Settings& s) {
  std::string field = "| " + s.tnc_baud_text + "    ";
  if (s.screen_saver) field = "| SCRNSVR ";
  if (s.average_ground_level_ft != 0) {
    // FormatNumber puts a blank before a positive number. Trim removes it before padding, so 350
    // gives "| AGL= 350", ten characters like the other choices here.
    field = "| AGL=" +
            common::PadLeft(common::Trim(common::FormatNumber(s.average_ground_level_ft)), 4);
  }
  if (s.map_redraw) field = "| REDRAW  ";
  if (s.inputs_locked) field = "| LOCKED  ";
  return field;
}

std::string SentenceField(const Settings& s) {
  std::string field = "|   ";
  if (s.gps_on_second_port || s.single_port_mode) {
    if (s.nmea_sentence_choice == -7) field = "|RMC";
    if (s.nmea_sentence_choice == 7) field = "|GGA";
  }
  // Outside the port test, so "GFL" replaces RMC or GGA and also appears without a GPS port.
  if (s.hf_gate) field = "|GFL";
  return field;
}

std::string FilterField(const Settings& s) {
  std::string field = "|filtrs";
  if (s.junk_filter) field = "| JUNK ";
  if (s.direct_filter) field = "|DIRECT";
  return field;
}

std::string PeriodsField(const Settings& s) {
  return "|" + std::string(common::Right(common::FormatNumber(s.poll_period_s), 7)) + "/" +
         common::FormatNumber(s.gps_transmit_period_s);
}

std::string AlternatePathField(const Settings& s) {
  if (s.alt_path_percent == 0) return "|    ";
  // Two characters drop the leading blank: 25 is formatted as " 25" and, after the name "RW",
  // gives "|RW25".
  return "|" + s.alt_path_name +
         std::string(common::Right(common::FormatNumber(s.alt_path_percent), 2));
}

}  // namespace

std::string DeviceLineText(const Settings& s) {
  std::string line = DfField(s);
  line += DeviceField(s);
  line += ExtrasField(s);
  line += "|" + common::FormatNumber(s.cw_speed_wpm);
  line += SentenceField(s);
  line += FilterField(s);
  line += PeriodsField(s);
  line += Pick(s.dgps, "|DGPS", "|dgps");
  line += "|MYA " + common::PadRight(s.relay_name, 6);
  line += AlternatePathField(s);
  // Characters 9 to 12 are the extension of a name such as "MAPLIST.GPS", giving "GPS".
  line += "| " + std::string(common::Mid(s.map_list_name, 9, 4));
  // The flag means off, so true selects the lower-case text.
  line += Pick(s.beeps_off, "| beeps ", "| BEEPS ");
  return line;
}

}  // namespace station
