/*
 * Drives a packet-radio TNC over a serial port by sending it text commands and reading its
 * replies. Setup breaks the TNC into command mode, sends the configuration and ends with "conv",
 * after which the report lines that SendPacketLine writes go out as packets; the refresh before a
 * status makes the same round trip. The unproto command built during setup is kept in the shared
 * port state and reused by the refresh. Port checks run on polling, and a TNC port that was lost
 * and is open again gets the whole setup once more. Delays block the caller, and times are seconds
 * since midnight, so interval tests have to survive the wrap to zero.
 */
#include "station/ports/tnc_link.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "common/text_lines.h"
#include "station/core/lines/line_reader.h"
#include "station/ports/station_area.h"

namespace station {
namespace {

// Takes the TNC out of converse mode, so that what follows is read as a command and not
// transmitted as text.
constexpr const char* kControlC = "\x03";
constexpr int kRed = 12;
constexpr int kYellow = 14;
constexpr int kGreen = 10;
constexpr int kWhite = 15;

// The HF prefix of a dual-port TNC ("~a" on a KAM, "|0" on a PK-900/2232), "" for the others.
std::string HfPortPrefix(double dual_port_tnc) {
  if (dual_port_tnc == 1) return "~a";
  if (dual_port_tnc == 2) return "|0";
  return {};
}

}  // namespace

// Stretches short pauses to suit the line speed: 9600 baud counts as 1, so 4800 gives 2, 2400
// gives 4 and 1200 gives 8.
double LinkFactor(std::string_view tnc_baud_text) {
  if (tnc_baud_text == "4800") return 2;
  if (tnc_baud_text == "2400") return 4;
  if (tnc_baud_text <= std::string_view("1200")) return 8;
  return 1;
}

// Each later test overwrites the earlier choice, so the order is the priority: game mode beats
// meteor scatter, which beats the grid square, then the altnet address, then special mode. With an
// altnet address of "TEST" and game mode on, the result is "UN GAME".
std::string UnprotoCommandText(const Settings& settings, std::string_view own_grid_square,
                               std::string_view first_queued_message) {
  std::string text = "UN KOVA";
  if (settings.special_mode) text = "UN SPCL";
  if (!settings.altnet_to_address.empty()) text = "UN " + settings.altnet_to_address;
  if (settings.space_format || settings.meteor_scatter) {
    text = "UN " + std::string(own_grid_square);
  }
  // A queued message replaces the own grid with six characters taken from its fourth on:
  // "ABCDEFGHIJ" gives "UN DEFGHI". With nothing queued the own grid stays.
  if (settings.meteor_scatter && !first_queued_message.empty()) {
    text = "UN " + std::string(common::Mid(first_queued_message, 4, 6));
  }
  if (settings.game_mode) text = "UN GAME";
  return text;
}

std::vector<std::string> TncFileLines(std::string_view text) {
  std::vector<std::string> lines;
  for (const std::string_view line : common::SplitTextLines(text)) {
    // Lines starting with an asterisk are comments in these files. The empty test must come first,
    // because front() on an empty view is undefined; an empty line from the splitter is kept and
    // goes to the TNC as a bare carriage return.
    if (!line.empty() && line.front() == '*') continue;
    // A DOS end-of-file mark is not a command.
    if (line == "\x1a") continue;
    lines.emplace_back(line);
  }
  return lines;
}

// ReportMissing calls report_error without testing it, so a default is put in here when none was
// supplied. That default captures this and is stored inside the object, so it is valid only while
// the object stays at the same address.
TncLink::TncLink(TncLinkDeps deps) : deps_(std::move(deps)) {
  if (!deps_.report_error) {
    deps_.report_error = [this](const StationError& error) {
      std::string suffix = "-NotFound";
      if (error.Kind() == ErrorKind::kBadFileName) suffix = "-BadName";
      deps_.screen.Alert(3);
      deps_.screen.PrintAt(1, 52, error.Detail() + suffix, kRed);
    };
  }
}

// Bit 0 is DTR and bit 1 is RTS, so 3 raises both and 2 raises RTS alone. The value is stored
// before the port is tested, which lets CheckPorts apply it again to a port that has come back.
void TncLink::SetModemControl(int value) {
  PortsState& ports = deps_.state.ports;
  ports.modem_control = value & 0xFF;
  if (!ports.tnc_port) return;
  ports.tnc_port->SetDtr((value & 1) != 0);
  ports.tnc_port->SetRts((value & 2) != 0);
}

// On a shared port DTR decides who is connected: low for the GPS, high for the TNC. A supplied
// switching function replaces everything below, including the time stamps that HspChecks depends
// on.
void TncLink::SelectSinglePortDevice(bool to_gps) {
  if (deps_.select_single_port_device) {
    deps_.select_single_port_device(to_gps);
    return;
  }
  PortsState& ports = deps_.state.ports;
  if (!ports.tnc_port) return;
  const double now = deps_.clock.SecondsSinceMidnight();
  if (to_gps) {
    // Clears DTR and leaves RTS alone: 3 becomes 2.
    SetModemControl(ports.modem_control & 0xFE);
    // Starts the 2.2 second limit that HspChecks puts on the GPS's turn.
    deps_.state.loop.last_hsp_switch_s = now;
    deps_.screen.ShowShortMessage(" Toggling for NMEA...", kGreen);
    if (settings().tnc_type == tnc_type::kPico) Send("\x05");
  } else {
    SetModemControl(ports.modem_control | 3);
    deps_.screen.ShowShortMessage(" HSP returned to TNC...", kRed);
    // Restarts the poll period, so the TNC keeps the port for a full period before the next
    // switch.
    deps_.state.loop.last_second_port_poll_s = now;
  }
}

// The stored DTR bit tells whose turn it is. The differences are taken as absolute values, so past
// midnight, with 86399 stored and 1 now, the gap reads as 86398 and the turn ends early instead of
// hanging for most of a day.
void TncLink::HspChecks() {
  PortsState& ports = deps_.state.ports;
  LoopState& loop = deps_.state.loop;
  if (!ports.tnc_port) return;
  const double now = deps_.clock.SecondsSinceMidnight();
  if (std::abs(now - loop.last_second_port_poll_s) > settings().poll_period_s &&
      (ports.modem_control & 1) != 0) {
    SelectSinglePortDevice(true);
  }
  // The bit is read again here, after a possible switch just above. That switch has only now
  // stamped its time, so the GPS is not timed out in the same pass.
  if ((ports.modem_control & 1) == 0 && std::abs(now - loop.last_hsp_switch_s) > 2.2) {
    SelectSinglePortDevice(false);
    deps_.screen.ShowShortMessage(" HSP PORT TIME OUT...", kYellow);
  }
}

void TncLink::Wait(double seconds) {
  // Written as a negated test so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0)) return;
  double start = deps_.clock.SecondsSinceMidnight();
  for (;;) {
    const double now = deps_.clock.SecondsSinceMidnight();
    if (now < start) start = now;  // midnight: the wait starts again
    const double left = seconds - (now - start);
    // The small tolerance absorbs rounding left by the subtractions. A wait of 0.12 s runs as
    // steps of about 0.05, 0.05 and 0.02.
    if (left <= 1e-9) return;
    // In small steps, so that midnight is noticed when it comes.
    deps_.clock.Wait(std::min(left, 0.05));
  }
}

void TncLink::PacedDelay(double seconds) {
  Wait(seconds >= 0.1 ? seconds : seconds * LinkFactor(settings().tnc_baud_text));
}

void TncLink::PlainDelay(double seconds) {
  Wait(seconds);
}

// Writes the bytes as they are, with no line end added, and drops them silently when there is no
// port.
void TncLink::Send(std::string_view bytes) {
  if (deps_.state.ports.tnc_port) deps_.state.ports.tnc_port->Write(bytes);
}

void TncLink::SendCommand(std::string_view line, double pause_s) {
  Send(std::string(line) + "\r");
  PacedDelay(pause_s);
}

// The partial-line buffer is shared loop state, also read by the received-line intake, so both see
// one continuous stream. Without a port the result is empty at once, which callers treat as no
// reply.
std::string TncLink::ReadLine(double timeout_s) {
  if (!deps_.state.ports.tnc_port) return {};
  return ReadPortLine(*deps_.state.ports.tnc_port, deps_.clock, deps_.state.loop.tnc_partial_line,
                      timeout_s);
}

// The station's own entry is the first in the table. Nine characters hold a call with a two-digit
// suffix, such as "N0DEMO-12"; shorter calls lose their padding.
std::string TncLink::OwnCallsign() const {
  return std::string(common::TrimRight(deps_.state.tables.plist[0].Mid(1, 9)));
}

void TncLink::ReportMissing(const std::string& dos_name) {
  deps_.report_error(StationError(ErrorKind::kFileNotFound, dos_name));
}

void TncLink::SendFileLines(const std::vector<std::string>& lines, double pause_s) {
  for (const std::string& line : lines) SendCommand(line, pause_s);
}

// Only the HF digipeat case returns false and stops the transmission. The ECHO and VHF GATE cases
// show a red box and still let the report go. One warning at most appears, because the tests form
// a chain.
bool TncLink::CheckPathBeforeSending() {
  TncScreen& screen = deps_.screen;
  const std::string& path = settings().unproto_path;
  const double h = screen.RowHeight();
  // The number of leading characters in which GATE is tolerated. In "RELAY,WIDE,GATE,X" it stands
  // at position 12: a single-port TNC searches from 10 and warns, a dual-port one searches from 23
  // and does not. The comma in the pattern means that a GATE ending the path is not matched.
  const long gate_after = settings().dual_port_tnc != 0 ? 22 : 9;
  if (settings().hf && common::Instr(path, "ECHO") > 0) {
    screen.Alert(2);
    screen.FilledBox(120, 5.5 * h, 540, 10.5 * h, kRed);
    static constexpr const char* kEcho[] = {" You have ECHO in your HF path!  Every packet from ",
                                            " your station  will be  REPEATED by  ALL  stations ",
                                            " Nationwide!   YOU  ARE TOTALLY  BLOCKING THE FREQ ",
                                            " FOR EVERYONE ELSE!   Is your EGO that BIG ??????? "};
    for (int i = 0; i < 4; ++i) screen.PrintAt(7 + i, 17, kEcho[i], kWhite);
    screen.Alert(2);
  } else if (settings().hf && common::Instr(path, "GATE,", 10) > 0) {
    screen.Alert(2);
    screen.ShowNotice(
        " Do you really need to digipeat on HF?.  This cuts channel capacity in HALF! ");
    return false;
  } else if (!settings().hf && common::Instr(path, "GATE,", gate_after + 1) > 0) {
    screen.Alert(2);
    screen.FilledBox(120, 5.5 * h, 526, 12.5 * h, kRed);
    static constexpr const char* kGate[] = {" You have GATE in your  VHF  path!   All of your ",
                                            " packets are going to HF via the local GATE.  HF ",
                                            " is 4 times slower and  VHFers via GATE will tie ",
                                            " up the HF net nationwide!  GATE is for HF boats ",
                                            " and mobiles to relay their  movements back home ",
                                            " onto VHF.  The net will choke if VHFers use it. "};
    for (int i = 0; i < 6; ++i) screen.PrintAt(7 + i, 17, kGate[i], kWhite);
    screen.Alert(2);
  }
  return true;
}

// Returns false when nothing was sent, either for want of a port or because the path check
// refused. The notice and the check apply only to kind 2 outside text mode.
bool TncLink::SendPacketLine(int kind, std::string_view text) {
  if (!deps_.state.ports.tnc_port) return false;
  if (kind == 2 && !deps_.screen.TextMode()) {
    deps_.state.transmit.last_own_report_s = deps_.clock.SecondsSinceMidnight();
    deps_.screen.ShowShortMessage(" Sending to TNC ", kYellow);
    deps_.screen.Alert(13);
    PlainDelay(0.2);
    if (!CheckPathBeforeSending()) return false;
  }
  const std::string line(common::TrimRight(text));
  SendCommand(line, 0.02);
  const std::string hf_prefix = HfPortPrefix(settings().dual_port_tnc);
  if (kind > 1 && settings().two_port && !hf_prefix.empty()) {
    // The same report on the TNC's other radio port, then back to the port it started on.
    const std::string other = settings().hf ? "|A" : hf_prefix;
    // With dual_port_tnc 2 on VHF the bytes are "|0", the line, then "|A"; on HF the two prefixes
    // trade places. They are sent without a carriage return, so each stands directly in front of
    // the text that follows it.
    const std::string home = settings().hf ? hf_prefix : "|A";
    Send(other);
    SendCommand(line, 0.02);
    Send(home);
  }
  deps_.state.ports.last_transmit_s = deps_.clock.SecondsSinceMidnight();
  return true;
}

// The order matters: command mode first, then the file's settings, then the commands that must win
// over them, and "conv" last. Without a port nothing is changed.
void TncLink::InitialiseTnc() {
  PortsState& ports = deps_.state.ports;
  if (!ports.tnc_port) return;
  Settings& s = settings();
  deps_.screen.ShowShortMessage(" * Initializing TNC *", kYellow);
  // The own locator is worked out (and its grid plotted) only for the formats that send it.
  const bool sends_grid = s.space_format || s.meteor_scatter;
  // Stored without a path, so that the refresh can later add a path the operator has changed
  // since.
  ports.unproto_command = UnprotoCommandText(
      s, sends_grid && deps_.own_grid_square ? deps_.own_grid_square() : std::string(),
      deps_.first_queued_message ? deps_.first_queued_message() : std::string());

  // A feed server's login asks for the traffic around the station.
  ports.tnc_port->SetStationArea(StationAreaOf(deps_.state.tables, deps_.state.view));

  // Commands sent while the TNC is still in converse mode would go out as packet text, so it gets
  // time to reach its prompt first.
  Send("\x03\x03\x03");
  PlainDelay(1.2);

  // A KISS TNC has no text commands of its own to set: the adapter in front of it takes the
  // rest of the sequence.
  if (s.tnc_type != tnc_type::kKiss) {
    const std::string init_file = s.tnc_type == tnc_type::kAea ? kInitAeaFile : kInitTaprFile;
    auto text = deps_.read_file ? deps_.read_file(init_file) : std::nullopt;
    if (text) {
      SendFileLines(TncFileLines(*text), 0.04);
    } else {
      // A missing file is reported but does not stop the setup; the commands below are still sent.
      ReportMissing(init_file);
    }
  }

  // The path is appended with no separator, so any space or VIA has to be part of the path text
  // itself.
  SendCommand(ports.unproto_command + s.last_path_sent, 0.04);
  SendCommand("MYCALL " + OwnCallsign(), 0.04);

  // Settles the alias sent with MYA further down, and changes the setting itself. "ECHO/WIDE" is
  // kept whatever the port; otherwise a dual-port TNC gets "ECHO/RELAY", a single HF port "ECHO",
  // and a single VHF port keeps its name.
  if (s.relay_name != "ECHO/WIDE") {
    if (s.dual_port_tnc != 0) {
      s.relay_name = "ECHO/RELAY";
    } else if (s.hf) {
      s.relay_name = "ECHO";
    }
  }

  const bool aea = s.tnc_type == tnc_type::kAea;
  if (s.hf) {
    if (s.dual_port_tnc == 1) {
      SendCommand("~a", 0.04);
    } else if (s.dual_port_tnc == 2) {
      SendCommand("|0", 0.04);
    } else if (aea) {
      SendCommand("HBAUD 300", 0.04);
      SendCommand("VHF off", 0.04);
    }
    SendCommand("MAX 1", 0.04);
    SendCommand("AX25 off", 0.04);
  } else {
    if (s.dual_port_tnc != 0) SendCommand("|A", 0.04);
    if (aea && s.dual_port_tnc != 2) {
      SendCommand("HBAUD 1200", 0.04);
      SendCommand("VHF on", 0.04);
    }
  }
  if (s.meteor_scatter) Send("FULL ON\r\n");

  SendCommand("MYA " + s.relay_name, 0.04);
  // Has to come last, since the TNC takes what follows as text to transmit.
  SendCommand("conv", 0.04);

  deps_.screen.ShowShortMessage("", 0);
  // Back-dated, so code measuring the time since setup sees 3.5 s already gone: at 100 the stored
  // value is 96.5. Just after midnight it is negative.
  ports.last_init_s = deps_.clock.SecondsSinceMidnight() - 3.5;
}

namespace {

// A line heard off the air in the TNC's monitor form ("CALL>DEST,PATH:text"), never one of
// its command replies ("cmd:", "MYCALL was N0DEMO").
bool IsMonitorLine(std::string_view line) {
  const std::size_t gt = line.find('>');
  // The sender's call must be one to nine characters long. "N0DEMO-7>KOVA,RELAY:hi" has its mark
  // at index 8 and passes; "cmd:" has none and fails.
  if (gt == 0 || gt == std::string_view::npos || gt > 9) return false;
  if (line.find(':', gt) == std::string_view::npos) return false;
  // Any other character before the mark, such as the colon of a prompt, rules the line out. The
  // cast is needed because isalnum is undefined for negative char values.
  return std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(gt), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
  });
}

}  // namespace

// Other lines leave the flag as it was, so it holds the last connect or disconnect seen.
void TncLink::NoteTncLine(std::string_view line) {
  if (line.starts_with("*** CONN")) deps_.state.ports.connection_may_be_held = true;
  if (line.starts_with("*** DISC")) deps_.state.ports.connection_may_be_held = false;
}

// The timeout covers the whole call, not each line, so steady traffic cannot prolong it. Monitor
// lines go to heard with their carriage return put back. A clock wrap at midnight looks like a
// huge elapsed time and ends the wait early with an empty reply.
std::string TncLink::ReadReply(double timeout_s, std::string& heard) {
  const double start = deps_.clock.SecondsSinceMidnight();
  for (;;) {
    const double left = timeout_s - std::fabs(deps_.clock.SecondsSinceMidnight() - start);
    if (left <= 0) return {};
    std::string line = ReadLine(left);
    NoteTncLine(line);
    if (!IsMonitorLine(line)) return line;
    heard += line + "\r";
  }
}

void TncLink::RefreshTncBeforeStatus() {
  PortsState& ports = deps_.state.ports;
  if (!ports.tnc_port) return;
  // Packets heard while the TNC is still answering are kept for the received-line intake,
  // which reads the partial-line buffer before the port.
  std::string heard;
  Send(kControlC);
  PacedDelay(0.02);
  std::string reply = ReadReply(1, heard);
  // A bare carriage return asks for the prompt once more. If that fails too, the operator is told
  // and the sequence still runs to its end.
  if (reply.empty()) {
    Send("\r");
    PacedDelay(0.02);
    reply = ReadReply(1, heard);
  }
  if (!reply.ends_with("cmd:")) deps_.screen.ShowShortMessage(" TNC not responding ", kRed);
  Send("MYCALL " + OwnCallsign() + "\r");
  // The answers here are read only to clear them away, so that one is not taken for the reply to
  // the next command; ReadReply still notes any connect or disconnect line among them.
  ReadReply(1, heard);
  SendCommand("D", 0.02);
  ReadReply(1, heard);
  if (!ports.pending_tnc_command.empty()) {
    // The exchange empties the pending command as it is sent, so it goes out once only.
    Send(std::exchange(ports.pending_tnc_command, {}) + "\r");
    ReadReply(1, heard);
  }
  SendCommand(ports.unproto_command + settings().unproto_path, 0.05);
  settings().last_path_sent = settings().unproto_path;
  SendCommand("conv", 0.1);
  // Goes in front, because these packets arrived before whatever part of a line is still waiting
  // in the buffer.
  deps_.state.loop.tnc_partial_line.insert(0, heard);
}

std::string TncLink::WaitForKey() {
  for (;;) {
    std::string key = deps_.keyboard.ReadKey();
    if (!key.empty()) return key;
    deps_.clock.Idle();
  }
}

// Returns true when the operator confirms quitting and false to resume. Before the Q nothing is
// sent to the TNC, so resuming leaves it as it was.
bool TncLink::RestoreTnc() {
  TncScreen& screen = deps_.screen;
  Settings& s = settings();
  const int r = screen.Rows();
  auto restore_text = deps_.read_file ? deps_.read_file(kRestoreFile) : std::nullopt;

  screen.ClearScreen();
  static constexpr const char* kQuitNotice[] = {
      " All current data will be saved in BACKUP.BK for re-Load using the FILE-LOAD",
      " command.  To also save a Track History and Beacon log, you must give a name",
      " other than BACKUP or do a FILE-SAVE before you Quit, so that unique BK, LOG",
      " and HST files are saved.   Default filenames include  date/time as follows:",
      "       BKddhhmm.BK,      BLddhhmm.LOG     and     TKddhhmm.HST"};
  for (int i = 0; i < 5; ++i) screen.PrintAt(3 + i, 1, kQuitNotice[i], kYellow);
  screen.PrintAt(9, 1, " Hit RETURN to go back to program.  Hit Q to quit..", kWhite);
  // Shown after the clearing, so that the operator sees it before deciding.
  if (!restore_text) {
    screen.PrintAt(r - 4, 1, std::string("File ") + kRestoreFile + " not found!...", kRed);
  }
  screen.Present();
  const std::string key = common::Upper(WaitForKey());
  if (key != "Q") {
    screen.ClearScreen();
    screen.PrintAt(2, 1, kResumedText, kYellow);
    deps_.state.screen.redraw_requested = true;
    return false;
  }

  Send(kControlC);
  // The restore ends whatever the TNC still held.
  deps_.state.ports.connection_may_be_held = false;
  screen.Alert(2);
  screen.PrintAt(11, 1,
                 "KOVA has enabled your TNC BText (with your position) every 20 mins (B E 120)",
                 kYellow);
  std::string answer(common::Trim(screen.AskText(
      "To SILENCE your BText, enter 0.  Or enter a new value (if not 120)          ")));
  if (answer.empty()) answer = "120";
  // The default of 120 means 20 minutes, as the notice says, so its unit is ten seconds; this TNC
  // type is given 20 instead. A typed 120 is converted too, while other values go out as entered.
  if (s.dual_port_tnc == 1 && answer == "120") answer = "20";
  SendCommand("B E " + answer, 0.02);

  // The TNC keeps beaconing after the program ends, so a path through GATE is replaced by one
  // through RELAY.
  if (common::Instr(s.unproto_path, "GATE") > 0) SendCommand("UN KOVA VIA RELAY", 0.02);

  static constexpr const char* kModified[] = {
      " KOVA  has modified these TNC parameters:  ECHO, MCOM, BK, MSTAMP, FLOW, AUTOLF ",
      " HEADERLINE, LFADD, SCRN plus any other ones you add to the SYSTEM\\InitTAPR.TNC ",
      " file.   It will restore the ones that YOU set in the  SYSTEM\\RESTORE.TNC file. ",
      " For AEA TNC's,  use InitAEA.TNC  and be sure to read the  README\\AEA.txt file. "};
  for (int i = 0; i < 4; ++i) screen.PrintAt(14 + i, 1, kModified[i], kWhite);
  screen.Present();

  // Sent after the beacon and path commands, so the operator's own file has the last word on those
  // settings.
  if (restore_text) SendFileLines(TncFileLines(*restore_text), 0.02);
  Send(s.tnc_type == tnc_type::kAea ? "ALFD ON\r\n" : "AUTOLF ON\r\n");
  // No BIOS port table to put back on this system.
  return true;
}

void TncLink::CheckPorts() {
  PortsState& ports = deps_.state.ports;
  // The lost flag is held in the port state, not here, because a disappearance and a return are
  // seen on different calls.
  auto look = [&](platform::SerialPort* port, bool& lost, bool is_tnc) {
    if (port == nullptr) return;
    // Looking at the port lets the platform notice a hang-up, or try a lost device again.
    port->Waiting();
    const std::string notice = port->TakeNotice();
    if (!notice.empty()) deps_.screen.ShowLongMessage(notice, kYellow);
    switch (port->TakeFault()) {
      case platform::SerialFault::kNone:
        break;
      case platform::SerialFault::kOverflow:
        if (!settings().gps_on_second_port) {
          deps_.screen.PrintAt(1, 52, " Comm-buffer-overflow", kRed);
        }
        if (deps_.state.loop.activity == "TNCcomms") deps_.state.loop.activity.clear();
        break;
      case platform::SerialFault::kDeviceIo:
        deps_.screen.PrintAt(1, 52, "  I/O-glitch-", kRed);
        break;
      case platform::SerialFault::kVanished:
        // The port may report itself gone on each check; the flag keeps the message to the first
        // one. Returning here skips the test for a comeback.
        if (!lost) deps_.screen.ShowShortMessage(" " + port->Name() + " unplugged!", kRed);
        lost = true;
        return;
    }
    // Both conditions are needed: a port that was never lost must not set off a fresh setup, and
    // one still closed could not receive it.
    if (lost && port->IsOpen()) {
      lost = false;
      deps_.screen.ShowShortMessage(" " + port->Name() + " is back", kGreen);
      if (is_tnc) {
        // Whatever the TNC knew went with its power: tell it again (tables are untouched).
        SetModemControl(ports.modem_control);
        InitialiseTnc();
      }
    }
  };
  look(ports.tnc_port.get(), ports.tnc_lost, true);
  look(ports.device_port.get(), ports.device_lost, false);
  if (ports.tnc_port) ShowLinkState(*ports.tnc_port);
}

// While the TNC's link is away the device line counts down to the next try
// ("COM1: feed down, retry in 8 s"); when it is back the line shows the devices again.
void TncLink::ShowLinkState(platform::SerialPort& port) {
  PortsState& ports = deps_.state.ports;
  const std::optional<platform::LinkDown> down = port.Down();
  std::string text;
  if (down) {
    // Rounded up to whole seconds, so 7.2 shows as 8 and zero appears only when no time is left.
    text = port.Name() + " " + down->kind + " down, retry in " +
           common::FormatListItem(std::ceil(down->retry_in_s)) + " s";
  }
  // Comparing the finished text limits redrawing to real changes, about once a second during a
  // countdown.
  if (text == ports.link_down_text) return;
  // Must be worked out before the next line overwrites the old text: a return is an old text that
  // was not empty followed by an empty one.
  const bool back = !ports.link_down_text.empty() && text.empty();
  ports.link_down_text = text;
  deps_.state.screen.tnc_port_failure = text;
  deps_.screen.DrawDeviceLine();
  if (back) deps_.screen.ShowShortMessage(" " + port.Name() + " is back", kGreen);
}

}  // namespace station
