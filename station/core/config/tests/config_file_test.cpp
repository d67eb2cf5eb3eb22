// The configuration file text: the 47 lines, the round trip, short and damaged files, the
// command-line switches.
#include "station/core/config/config_file.h"
#include "station/state/station_views.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "station/core/state/errors.h"

namespace station {
namespace {

// Takes the state by value because ConfigurationOf binds mutable references; this way a temporary
// such as Unusual() can be passed.
std::string TextOf(StationState state) {
  return ConfigurationText(ConfigurationOf(state));
}

// Accepts CR LF alone, unlike the reader, which also takes a lone CR or LF. That way a wrong line
// end in the written text shows up.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      // The mark makes any comparison with this line fail when the final CR LF is missing.
      lines.push_back(text.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A count below the number of lines makes a file that breaks off cleanly after that line; a larger
// count takes them all.
std::string Join(const std::vector<std::string>& lines, size_t count) {
  std::string out;
  for (size_t i = 0; i < count && i < lines.size(); ++i) out += lines[i] + "\r\n";
  return out;
}

TEST(ConfigurationText, DefaultsGiveThe47Lines) {
  StationState state;
  state.tables.plist[0].Assign("N0CALL    211200 @211200/0000.00N/00000.00W/NewUser");
  state.tables.latest[0].Assign("N0CALL    211200 @211200/KOVA 7.7e on line.");
  const auto lines = Lines(ConfigurationText(ConfigurationOf(state)));
  ASSERT_EQ(lines.size(), 47u);
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "N0CALL    211200 @211200/0000.00N/00000.00W/NewUser"},
      {2, "N0CALL    211200 @211200/KOVA 7.7e on line."},
      {3, "MAPLIST.USA"},
      {4, "\"COM1:\",\"TNC\""},
      {5, "0,0"},
      {6, "-1,\"4800\",0"},
      {7, "0,0,8192"},
      {8, " 1200 , Maximum time period between packets"},
      {9, " VIA RELAY,WIDE"},
      {10, "\"\",0"},
      {11, "0,\"NONE\""},
      {12, "0,0,\"4800\""},
      {13, "0,0,0"},
      {14, "0,0"},
      {17, "30,540"},
      {19, "0,0,0,0,0"},
      {20, "-5,0,-1"},
      {22, "0,15,0"},
      {25, "999,-99,99,99,0,1024"},
      {26, "\"RELAY\",43,\"\""},
      {28, "0,0,\"\""},
      {30, "\"\",0,-1,0,0,0"},
      {31, "0,0"},
      {32, "*"},
      {41, "NO VIA NONE"},
      {42, "RW VIA RELAY,WIDE"},
      {43, "WW VIA WIDE,WIDE"},
      {44, "0,0,0"},
      {47, "0,0,0"},
  };
  for (const auto& [number, text] : expected) {
    EXPECT_EQ(lines[static_cast<size_t>(number - 1)], text) << "line " << number;
  }
}

// Fills the state with values that strain the format: fractions, negative numbers, a comma and
// backslashes inside texts, an empty path. Most differ from the defaults, so a field that is lost
// or swapped shows up.
StationState Unusual() {
  StationState st;
  Settings& s = st.settings;
  // The blanks at the end are not written, and the T in column 10 stands right before the stamp,
  // where an error of one column would damage it.
  st.tables.plist[0].Assign("KB5XYZ-9 T010101 @010101z3851.50N/07702.25W>045/030Mobile   ");
  st.tables.latest[0].Assign("KB5XYZ-9  010101 @010101zOn the road");
  s.map_list_name = "MAPLIST.GPS";
  s.tnc_port_name = "COM2:";
  s.tnc_type = tnc_type::kPico;
  s.dual_port_tnc = 2;
  s.tnc_baud_text = "9600";
  s.device_600_baud = true;
  st.maps.view.centre_latitude = 38.5;
  st.maps.view.centre_longitude = -0.25;
  st.maps.view.range = 0.03125;
  s.max_packet_interval_s = 1800;
  s.unproto_path = "";
  s.hf = true;
  s.gps_on_second_port = true;
  s.second_port_name = "COM1:";
  s.hardware_single_port = true;
  s.weather_station_type = wx_type::kDavisBarometer;
  s.rain_gauge_resolution = 100;
  s.df_unit = df_unit::kDfjr;
  s.df_setup_unit = df_unit::kSetupDfsp;
  s.poll_period_s = 2.5;
  s.gps_transmit_period_s = 180;
  s.time_zone_h = 5.5;
  s.pc_clock_utc = true;
  s.other_beacons = false;
  s.beeps_off = true;
  s.cw_speed_wpm = 22;
  s.dx_band_filter = 2;
  s.magnetic_variation_deg = -11;
  // Seven digits have to be written in full, without rounding or an exponent.
  s.average_ground_level_ft = 1234567;
  s.wx_alarm_low_temp = -40;
  s.metric = true;
  s.relay_name = "WIDE1";
  s.max_text_rows = 25;
  s.altnet_to_address = "A,B";  // a comma inside a quoted text
  s.inputs_locked = true;
  s.wx_label_kind = 9;
  s.lan_mode = -1;
  s.net_period_s = 600;
  s.net_path = "\\NET\\";
  s.reference_lat_deg = 38.123456;
  s.alt_path_name = "WW";
  s.alt_path_percent = 25;
  s.dead_reckoning = false;
  s.hf_gate = true;
  s.nmea_sentence_choice = -7;
  s.named_paths[3] = "AB VIA WIDE2-2";
  st.maps.saved_views[5] = {40.75, 74, 16};
  return st;
}

TEST(ConfigurationText, RoundTripKeepsEverySetting) {
  StationState original = Unusual();
  const std::string text = ConfigurationText(ConfigurationOf(original));
  const auto lines = Lines(text);
  EXPECT_EQ(lines[6], "38.5,-.25,.03125");
  EXPECT_EQ(lines[7], " 1800 , Maximum time period between packets");
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[23], "0,-11,1234567");
  EXPECT_EQ(lines[25], "\"WIDE1\",25,\"A,B\"");
  EXPECT_EQ(lines[44], "40.75,74,16");

  StationState read;
  ParseConfiguration(text, ConfigurationOf(read), "211830");
  EXPECT_EQ(ConfigurationText(ConfigurationOf(read)).substr(80), text.substr(80));
  // Columns 11 to 16 turn from 010101 into 211830; the T before them and the second time stay. The
  // record is filled with 23 blanks to its 80 characters.
  EXPECT_EQ(read.tables.plist[0].Str(),
            "KB5XYZ-9 T211830 @010101z3851.50N/07702.25W>045/030Mobile" + std::string(23, ' '));
  EXPECT_EQ(read.settings.altnet_to_address, "A,B");
  EXPECT_EQ(read.settings.poll_period_s, 2.5);
  EXPECT_EQ(read.settings.time_zone_h, 5.5);
  EXPECT_FALSE(read.settings.other_beacons);
  EXPECT_TRUE(read.settings.hf_gate);
  EXPECT_TRUE(read.settings.max_text_rows_read);
  EXPECT_EQ(read.maps.view.range, 0.03125);
}

TEST(ParseConfiguration, ShortFileKeepsWhatWasRead) {
  const auto lines = Lines(TextOf(Unusual()));
  StationState read;
  try {
    ParseConfiguration(Join(lines, 12), ConfigurationOf(read), "");
    FAIL() << "a short file is an error";
  } catch (const StationError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kInputPastEnd);
    EXPECT_NE(e.Detail().find("line 13"), std::string::npos) << e.Detail();
  }
  EXPECT_EQ(read.settings.tnc_baud_text, "9600");    // line 6
  EXPECT_TRUE(read.settings.hardware_single_port);   // line 12
  EXPECT_EQ(read.settings.weather_station_type, 0);  // line 13: default
  EXPECT_EQ(read.settings.time_zone_h, -5);          // line 20: default
  EXPECT_FALSE(read.settings.max_text_rows_read);
}

TEST(ParseConfiguration, DamagedLineKeepsTheItemsBeforeIt) {
  struct Case {
    int line;
    std::string text;
    double poll_expected;
  };
  const std::vector<Case> cases = {
      {17, "abc,540", 30},  // not a number: the line stops
      {17, "12", 12},       // too few items: the first is kept
      {17, "", 30},         // an empty list line has one empty item
  };
  for (const auto& c : cases) {
    auto lines = Lines(TextOf(Unusual()));
    lines[static_cast<size_t>(c.line - 1)] = c.text;
    StationState read;
    EXPECT_THROW(ParseConfiguration(Join(lines, 47), ConfigurationOf(read), ""), StationError)
        << c.text;
    EXPECT_EQ(read.settings.df_unit, df_unit::kDfjr) << "line 14 kept";
    EXPECT_EQ(read.settings.poll_period_s, c.poll_expected) << c.text;
    // The second item is reached in none of the cases, so the default stays although the unusual
    // state had 180.
    EXPECT_EQ(read.settings.gps_transmit_period_s, 540) << c.text;
    EXPECT_FALSE(read.settings.dgps) << "line 18 default";
  }
}

TEST(ParseConfiguration, LineEndingsAndWholeLines) {
  auto lines = Lines(TextOf(Unusual()));
  // Does not start with MAPLIST, so the default name is expected back.
  lines[2] = "MYMAPS.LST";
  lines[7] = "  900 , whatever follows";
  std::string lf_only;
  for (const auto& line : lines) lf_only += line + "\n";
  StationState read;
  ParseConfiguration(lf_only, ConfigurationOf(read), "");
  EXPECT_EQ(read.settings.map_list_name, "MAPLIST.USA");
  // Blanks before the number and the words after it do not matter.
  EXPECT_EQ(read.settings.max_packet_interval_s, 900);

  EXPECT_EQ(read.settings.max_packet_interval_s, 900);

  // A quote inside an item could not be written back quoted; it is dropped.
  lines[25] = "RE\"LAY,25,\"A\"B";
  StationState quoted;
  ParseConfiguration(Join(lines, 47), ConfigurationOf(quoted), "");
  EXPECT_EQ(quoted.settings.relay_name, "RELAY");
  EXPECT_EQ(quoted.settings.altnet_to_address, "A");
  EXPECT_EQ(Lines(ConfigurationText(ConfigurationOf(quoted)))[25], "\"RELAY\",25,\"A\"");

  lines[2] = "maplist.dc,extra";
  StationState again;
  ParseConfiguration(Join(lines, 47), ConfigurationOf(again), "");
  // Cut at the comma, accepted despite its lower case and kept as written.
  EXPECT_EQ(again.settings.map_list_name, "maplist.dc");
}

TEST(ApplyCommandLine, SlashSwitches) {
  struct Case {
    std::vector<std::string> args;
    std::string extension;
    bool backup;
  };
  // Up to three characters after the slash count, so "/mobile" gives mob, and "/BX" is an
  // extension although it starts with B. For "//.." those three are "/..", which is refused, and
  // the default KOV stays.
  const std::vector<Case> cases = {
      {{}, "KOV", false},
      {{"/GPS"}, "GPS", false},
      {{"/B"}, "KOV", true},
      {{"/b"}, "KOV", true},
      {{"/BX"}, "BX", false},
      {{"/mobile"}, "mob", false},
      {{"/WX", "/B"}, "WX", true},
      {{"plain", "/"}, "KOV", false},
      // Only letters and digits make an extension: these would name a place, not a file.
      {{"/.."}, "KOV", false},
      {{"/\\.."}, "KOV", false},
      {{"//.."}, "KOV", false},
      {{"/a.b"}, "KOV", false},
      {{"/W1"}, "W1", false},
  };
  for (const auto& c : cases) {
    // New settings for each case, so an extension or backup flag from one cannot pass for the
    // result of the next.
    Settings s;
    ApplyCommandLine(c.args, s);
    EXPECT_EQ(s.config_extension, c.extension) << c.args.back();
    EXPECT_EQ(s.load_backup_at_start, c.backup) << c.args.back();
  }
  Settings s;
  s.config_extension = "WX ";
  // The built name keeps the blank of the padded extension; dropping it is left to HostConfigName.
  EXPECT_EQ(ConfigFileName(s), "\\CFIG77d.WX ");
  EXPECT_EQ(HostConfigName(ConfigFileName(s)), "\\CFIG77d.WX");
}

}  // namespace
}  // namespace station
