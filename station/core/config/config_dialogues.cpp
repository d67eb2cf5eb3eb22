/*
 * Runs the question-and-answer dialogues that save the configuration, set the report periods and
 * set up a new station. Answers go straight into the shared Settings; baud rates get their
 * defaults before the question, so an empty answer leaves them standing. FirstRunQuestions asks
 * about the TNC before the second port, because the second port is checked against the TNC port
 * number, and then fills the own records and the map view with starting values. SaveConfiguration
 * changes the home view only after the file has been written.
 */
#include "station/core/config/config_dialogues.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/core/config/config_file.h"

namespace station {

// --- SAVE ---------------------------------------------------------------------------------

namespace {

// Both rows are blanked first, so no tail of longer old text is left beside the hint.
void ShowExtensionHint(Screen& screen) {
  const int r = screen.Rows();
  screen.BlankRow(r - 1);
  screen.BlankRow(r);
  screen.PrintAt(r - 1, 1,
                 " You may specify a 3 char extension to your CFIG filename so that when you");
  screen.PrintAt(r, 1,
                 " invoke KOVA from DOS, you can use a /XXX switch to choose your CFIG file.");
  screen.Box(0, screen.Px().status_top, 639, screen.Px().screen_bottom, colour::kYellow);
}

// The extension the answer gives, or nothing when it holds anything but letters and digits
// (before the blanks that pad it): a name such as "\.." would lead out of the file's folder.
std::optional<std::string> ExtensionFromAnswer(std::string answer) {
  // An empty answer takes the default offered in the question.
  if (answer.empty()) return "KOV";
  // The hint shows the /XXX form, so one leading slash is accepted: "/GPS" gives "GPS". The rest
  // is cut or padded to exactly three characters: "WEATHER" becomes "WEA" and "WX" becomes "WX"
  // with one blank.
  if (answer[0] == '/') answer.erase(0, 1);
  const std::string extension = common::PadRight(common::Left(answer, 3), 3);
  if (!IsExtensionText(common::TrimRight(extension))) return std::nullopt;
  return extension;
}

}  // namespace

// The state is const here, but its members refer to the shared settings and view, so the
// assignments below change the running station.
bool SaveConfiguration(Screen& screen, const platform::StationDir& dir,
                       const ConfigurationData& state) {
  // Refused before anything is drawn or asked, so the screen stays as it was.
  if (state.loop.last_error != 0) return false;
  ShowExtensionHint(screen);
  const std::string answer =
      screen.AskText("Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) (KOV)");
  const std::optional<std::string> extension = ExtensionFromAnswer(answer);
  if (!extension) {
    screen.BlankRow(screen.Rows());
    screen.DrawDeviceLine();
    screen.ShowStatusWarning(" SAVE FAILED: the extension may hold only letters and digits",
                             colour::kRed);
    screen.Alert(3);
    return false;
  }
  // Must come before ConfigFileName, which builds the name from the settings.
  state.settings.config_extension = *extension;
  const std::string name = ConfigFileName(state.settings);
  screen.ShowNotice(" Saving Config to " + name + "...");
  std::string error;
  const bool written = WriteConfiguration(dir, state, error);
  screen.BlankRow(screen.Rows());
  screen.DrawDeviceLine();
  if (!written) {
    screen.ShowStatusWarning(" SAVE FAILED: " + name + " " + error + "  (old file kept)",
                             colour::kRed);
    screen.Alert(3);
    return false;
  }
  const ConfiguredView& view = state.view;
  state.view.home_view = {view.centre_latitude, view.centre_longitude, view.range};
  return true;
}

// --- POSrate ------------------------------------------------------------------------------

void PosRateQuestions(Screen& screen, Settings& s, const std::function<void()>& position_due_now) {
  // The refresh question is skipped only when single-port mode is on without the hardware single
  // port.
  if (!(s.single_port_mode && !s.hardware_single_port)) {
    screen.AskNumber("Enter desired GPS/LORAN/WX/DF screen refresh period in secs (" +
                         common::FormatNumber(s.poll_period_s) + ") ",
                     s.poll_period_s);
    // The lower limits depend on the device and hold whether or not the question was answered. A
    // period of 0.5 becomes 1 with a DF unit, and 5 with a weather station, GPS on the second port
    // or the Klynas output.
    if (s.df_unit != df_unit::kNone) s.poll_period_s = std::max(s.poll_period_s, 1.0);
    if (s.weather_station_type != wx_type::kNone || s.gps_on_second_port ||
        s.klynas_street_output) {
      s.poll_period_s = std::max(s.poll_period_s, 5.0);
    }
  }
  const bool answered =
      screen.AskNumber("Enter transmit period for your GPS/WX/DF packet in secs (" +
                           common::FormatNumber(s.gps_transmit_period_s) + ") ",
                       s.gps_transmit_period_s);
  // Without an answer the position interval keeps its value. The callback is optional, and calling
  // an empty std::function would throw, hence the test. A period of 25 gives an interval of
  // floor(12.5) = 12.
  if (answered) {
    if (position_due_now) position_due_now();
    s.position_interval_s = std::floor(s.gps_transmit_period_s / 2);
  }
  s.gps_transmit_period_s = std::max(s.gps_transmit_period_s, 10.0);
}

// --- First-run questions ------------------------------------------------------------------

bool PortsConflict(int tnc_port, int second_port) {
  if (tnc_port == second_port) return true;
  // Sorting the pair lets one test cover both orders: 3 and 1 conflict just as 1 and 3 do, while 1
  // and 4 do not. A TNC port of 0, meaning no TNC, conflicts with none of the ports 1 to 4.
  const int low = std::min(tnc_port, second_port);
  const int high = std::max(tnc_port, second_port);
  return (low == 1 && high == 3) || (low == 2 && high == 4);
}

namespace {

// An empty answer gives a null character, which matches none of the letters tested below and so
// falls through to the default.
char First(const std::string& answer) {
  return answer.empty() ? '\0' : answer[0];
}

// Anything shorter than three characters, an empty answer included, becomes NOCALL. The padding to
// 9 matters for the fixed columns in BuildNewOwnLines.
std::string AskCallsign(Screen& screen) {
  screen.ShowShortMessage("", colour::kNone);
  std::string call = screen.AskText("Enter your radio CALLSIGN");
  if (call.size() < 3) call = "NOCALL";
  return common::PadRight(call, 9);
}

void AskTncQuestions(Screen& screen, Settings& s, const std::string& port) {
  s.tnc_present = true;
  s.tnc_port_name = "COM" + port + ":";
  const std::string baud = screen.AskText("TNC baud rate (4800)");
  if (!baud.empty()) s.tnc_baud_text = baud;
  // HF empties the path that FirstRunQuestions has already filled in, so that default must be set
  // before this question.
  if (First(screen.AskText("Band HF or VHF (VHF)")) == 'H') {
    s.hf = true;
    s.unproto_path.clear();
  }
  const char type = First(screen.AskText("Type of TNC (AEA, KISS, PICO or TAPR)"));
  // Any other letter, or no answer, means TAPR.
  s.tnc_type = type == 'A'   ? tnc_type::kAea
               : type == 'P' ? tnc_type::kPico
               : type == 'K' ? tnc_type::kKiss
                             : tnc_type::kTapr;
  const char dual = First(screen.AskText("Dual band KAM (K),  AEA PK-900/2232 (A) or Neither [N]"));
  if (dual == 'K') s.dual_port_tnc = 1;
  if (dual == 'A') s.dual_port_tnc = 2;
}

// Returns the TNC port number (0 without a TNC).
int AskTncPort(Screen& screen, Settings& s) {
  std::string port = screen.AskText("Enter TNC COM port (1,2,3,4 or None) [1]");
  if (port.empty()) port = "1";
  // Transmitting is switched off along with the TNC. The 0 returned is no COM number, so the port
  // checks can tell that there is no TNC.
  if (First(port) == 'N') {
    s.tnc_present = false;
    s.tnc_port_name = "NONE";
    s.transmit_enabled = false;
    return 0;
  }
  AskTncQuestions(screen, s, port);
  return static_cast<int>(common::ParseNumber(port));
}

void AskClockAndZone(Screen& screen, Settings& s) {
  s.time_zone_h = -5;
  s.pc_clock_utc = false;
  // Only the exact answer "Z" selects UTC; an empty answer stays local.
  if (screen.AskText("PC clock in (Z)ulu or (L)ocal? (L)") == "Z") s.pc_clock_utc = true;
  double zone = 0;
  screen.AskNumber("Enter Time Zone (-5 if EST, -8 if PST etc)", zone);
  if (zone > -12 && zone < 12) s.time_zone_h = zone;
}

// Assumes an Ultimeter until the operator answers D. AskDevice asks no baud rate for a weather
// station, so the 2400 set here stands.
void AskWeatherStation(Screen& screen, Settings& s) {
  s.weather_station_type = wx_type::kUltimeter;
  s.second_port_baud_text = "2400";
  s.poll_period_s = 15;
  const std::string rain = screen.AskText("RainGuage in 100ths, 10ths or none (100,10, or 0)");
  // Anything other than "100" or "10" counts as no gauge.
  s.rain_gauge_resolution = rain == "100" ? 100 : rain == "10" ? 10 : 0;
  if (screen.AskText("Davis or Ultimeter [U]") == "D") {
    const bool barometer = screen.AskText("With Barometer(Y/N) [N]") == "Y";
    s.weather_station_type = barometer ? wx_type::kDavisBarometer : wx_type::kDavis;
  }
}

// Starts from the Q9DFX values. The other two kinds replace the unit and the baud rate, while the
// periods of 10 and 20 hold for all three. AskDevice then offers the baud rate as the default.
void AskDfUnit(Screen& screen, Settings& s) {
  s.df_unit = df_unit::kQ9dfx;
  s.second_port_baud_text = "2400";
  s.poll_period_s = 10;
  s.gps_transmit_period_s = 20;
  const std::string kind = screen.AskText("Doppler Systems (D), DFjr (J), or Q9DFX [N]");
  if (kind == "D") {
    s.df_unit = df_unit::kDopplerSystems;
    s.second_port_baud_text = "300";
  } else if (kind == "J") {
    s.df_unit = df_unit::kDfjr;
    s.second_port_baud_text = "4800";
  }
}

void AskDevice(Screen& screen, Settings& s, PosRateAsker& pos_rate) {
  const char letter =
      First(screen.AskText("Type of device on " + s.second_port_name + " (Wx, Df, Gps, Loran)"));
  switch (letter) {
    case 'W':
      AskWeatherStation(screen, s);
      break;
    case 'D':
      AskDfUnit(screen, s);
      break;
    // GPS and Loran share one setting, so they are not told apart afterwards.
    case 'G':
    case 'L':
      s.gps_on_second_port = true;
      s.gps_transmit_period_s = 180;
      break;
    // Accepted although the question does not list it.
    case 'O':
      s.other_device = true;
      s.gps_transmit_period_s = 20;
      break;
    default:
      s.second_port_name = "NONE";
      break;
  }
  // The weather station is missing here because its rate is already fixed, and an unknown letter
  // because its port was just set to "NONE".
  if (letter == 'D' || letter == 'G' || letter == 'L' || letter == 'O') {
    const std::string baud =
        screen.AskText(" Enter device baudrate (" + s.second_port_baud_text + ")");
    if (!baud.empty()) s.second_port_baud_text = baud;
  }
  // Asked last, once the device branch has set its flags and periods.
  pos_rate.AskPosRateQuestions();
}

// Shows up to two warnings and returns at once when there are none. Otherwise the alerts and waits
// hold the dialogue so that the operator can read them.
void WarnPorts(Screen& screen, bool conflict, int tnc_port, int second_port) {
  const bool high_port = tnc_port > 2 || second_port > 2;
  if (conflict) screen.ShowNotice("*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!");
  if (high_port) {
    screen.ShowStatusWarning(
        "WARNING!  COM3/4 MUST use the same interrupts as 1/2 for this to work!!!!!!",
        colour::kRed);
  }
  if (!conflict && !high_port) return;
  auto& clock = *screen.Platform().clock;
  screen.Alert(1);
  clock.Wait(1);
  screen.Alert(1);
  clock.Wait(3);
}

void AskSecondPort(Screen& screen, Settings& s, PosRateAsker& pos_rate, int tnc_port) {
  std::string port =
      screen.AskText("Will your other COMM port be used?  Which one? (1,2,3,4 or None) [N]");
  if (port.empty()) port = "N";
  if (First(port) == 'N') {
    s.second_port_name = "NONE";
    // Still called without a second port, since a TNC on COM3 or COM4 alone needs the interrupt
    // warning.
    WarnPorts(screen, false, tnc_port, 0);
    return;
  }
  s.second_port_name = "COM" + port + ":";
  const int second = static_cast<int>(common::ParseNumber(port));
  const bool conflict = PortsConflict(tnc_port, second);
  if (!conflict) AskDevice(screen, s, pos_rate);
  WarnPorts(screen, conflict, tnc_port, second);
}

// Fills record 0 of both tables, the own station's. The head takes 9 + 1 + 7 + 1 + 7 = 25
// characters, so the position starts in column 26, where StandingObjectColumns reads it. Changing
// a width here would shift those columns.
void BuildNewOwnLines(const ConfigurationData& state, const std::string& call) {
  const ClockStamps& stamps = state.stamps;
  const std::string head = call + " " + common::PadRight(stamps.day_time_field, 7) + "@" +
                           common::PadRight(stamps.time_stamp, 7);
  state.tables.plist[0].Assign(head + "0000.00N/00000.00W/NewUser");
  state.tables.latest[0].Assign(head + "KOVA " + kVersionText + " on line.");
}

}  // namespace

void FirstRunQuestions(Screen& screen, const ConfigurationData& state, PosRateAsker& pos_rate,
                       OwnPositionSetup& own_position) {
  Settings& s = state.settings;
  const std::string call = AskCallsign(screen);
  // Defaults that have to be in place before the questions: an empty baud answer keeps them, and
  // the HF answer clears the path.
  s.tnc_baud_text = "4800";
  s.first_port_device = "TNC";
  s.second_port_baud_text = "4800";
  s.unproto_path = " VIA RELAY";
  const int tnc_port = AskTncPort(screen, s);
  AskClockAndZone(screen, s);
  AskSecondPort(screen, s, pos_rate, tnc_port);

  state.screen.display_name = "MAP";
  own_position.PlaceCursor();
  BuildNewOwnLines(state, call);
  state.view.centre_latitude = 0;
  state.view.centre_longitude = 0;
  state.view.range = 8192;
  s.new_setup = true;
  s.general_queries_queued = 2;
}

}  // namespace station
