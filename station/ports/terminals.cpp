// The two terminal modes: the operator talks to the TNC, or to the device on the second port.
#include <cmath>
#include <string>

#include "common/basic_string.h"
#include "station/ports/terminal_view.h"
#include "station/ports/tnc_link.h"

namespace station {
namespace {

constexpr const char* kEsc = "\x1b";
constexpr int kScanAltX = 45;
constexpr int kScanF8 = 66;
constexpr int kWhite = 15;
constexpr std::size_t kLongestNotedLine = 80;

// Cuts what the TNC shows in the terminal into lines, however the reads split it, so its
// connect and disconnect notices are seen.
class TerminalLines {
 public:
  explicit TerminalLines(TncLink& link) : link_(link) {}
  void Feed(std::string_view text) {
    for (const char c : text) {
      if (c == '\r' || c == '\n') {
        // With CR LF the line is closed at the CR; the LF then finds it empty and reports nothing.
        if (!line_.empty()) link_.NoteTncLine(line_);
        line_.clear();
      } else if (line_.size() < kLongestNotedLine) {
        // Text past 80 characters is dropped, but the line is still reported at its end.
        line_ += c;
      }
    }
  }

 private:
  TncLink& link_;
  std::string line_;
};

// An extended key arrives as a zero byte and its scan code; the cast keeps codes above 127 from
// comparing as negative.
bool IsExtended(const std::string& key, int scan) {
  return key.size() == 2 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == scan;
}

}  // namespace

// Ctrl-C brings the TNC to command mode. The first CR ends anything half typed; after that each
// command is ended by the CR of the next round, the last one by the CR after the loop. D then ends
// a connection, and CONV goes back to converse mode.
void TncLink::TerminalCleanUp() {
  Send("\x03");
  for (const char* command : {"Echo OFF", "FLOW off", "MCON off"}) {
    Send("\r");
    PacedDelay(0.02);
    Send(command);
  }
  Send("\r");
  PacedDelay(0.02);
  Send("D\r");
  Send("CONV\r");
}

// Runs until ESC, Alt-X, the idle limit or the loss of the port. The TNC is set up for talking
// only when `last_line` is a connect notice or starts with "Entering"; otherwise no set-up
// commands are sent here.
void TncLink::TncTerminal(std::string_view choice, std::string_view last_line) {
  PortsState& ports = deps_.state.ports;
  if (!ports.tnc_port || !settings().tnc_present) return;
  TncScreen& screen = deps_.screen;
  const int r = screen.Rows();
  deps_.state.loop.activity = "TNCcomms";
  const bool gps_choice = common::Upper(choice) == "G";
  bool on_gps = gps_choice;
  SelectSinglePortDevice(on_gps);

  // One row fewer than the screen, which leaves the bottom row to the help line.
  TerminalView view(r - 1,
                    [&](int row, std::string_view text) { screen.PrintAt(row, 1, text, kWhite); });
  const bool connected = last_line.starts_with("*** CONN");
  NoteTncLine(last_line);
  if (connected) screen.Alert(9);
  screen.ClearScreen();
  if (connected || last_line.starts_with("Entering")) {
    Send("\x03");
    PacedDelay(0.1);
    view.Write(std::string(last_line) + "\r");
    for (const char* command : {"FLOW on", "BK off", "Echo ON"}) SendCommand(command, 0.02);
    if (connected) {
      PlainDelay(0.2);
      Send("K\r");
    }
    screen.PrintAt(
        r, 1, "***  KOVA is suspended.   Hit F8 to toggle HSP.   To restore   KOVA, hit ESC  ***",
        14);
  }

  PacedDelay(0.01);
  // What has arrived so far, such as answers to the commands above, is read and dropped.
  if (const std::size_t waiting = ports.tnc_port->Waiting(); waiting > 0) {
    ports.tnc_port->Read(waiting);
  }
  // A KISS or feed link says what it has seen (frame counts, the server's comments) first.
  for (const std::string& line : ports.tnc_port->LinkReport()) view.Write(line + "\r\n");
  const int mode = deps_.state.screen.mode;
  if (mode == 8 || mode == 9) screen.SetTextColours(15, 1);
  // This makes 240 seconds, or 360 on HF. Keys alone restart the count; incoming text does not.
  const double idle_limit_s = 120 + 120 * (settings().hf ? 2 : 1);
  screen.Present();

  double last_key_s = deps_.clock.SecondsSinceMidnight();
  TerminalLines lines(*this);
  bool backspace_sent = false;
  bool clean_up = true;
  for (;;) {
    bool busy = false;
    if (!ports.tnc_port) break;
    if (const std::size_t waiting = ports.tnc_port->Waiting(); waiting > 0) {
      std::string text = ports.tnc_port->Read(waiting);
      if (backspace_sent) {
        // The TNC shows a deleted character as "\"; the cursor has already moved back.
        if (const std::size_t slash = text.find('\\'); slash != std::string::npos) {
          text.erase(slash, 1);
        }
        // Only the first read after a backspace is searched, so backslashes in later text stay.
        backspace_sent = false;
      }
      view.Write(text);
      lines.Feed(text);
      screen.Present();
      busy = true;
    }
    const std::string key = deps_.keyboard.ReadKey();
    if (!key.empty()) {
      busy = true;
      last_key_s = deps_.clock.SecondsSinceMidnight();
      if (key == kEsc) break;
      if (IsExtended(key, kScanAltX)) {
        // Leaving by Alt-X skips the clean-up, so no disconnect is sent and the TNC keeps its
        // modes.
        clean_up = false;
        break;
      }
      if (IsExtended(key, kScanF8)) {
        on_gps = !on_gps;
        SelectSinglePortDevice(on_gps);
      } else if (key[0] != '\0') {
        // Extended keys begin with a zero byte and are not passed on to the TNC.
        Send(key);
        if (key == "\b") {
          view.Backspace();
          backspace_sent = true;
          screen.Present();
        }
      }
    }
    if (std::abs(deps_.clock.SecondsSinceMidnight() - last_key_s) > idle_limit_s) break;
    if (!busy) deps_.clock.Idle();
  }
  if (clean_up) TerminalCleanUp();

  screen.RestoreTextColours();
  screen.ClearScreen();
  screen.PrintAt(2, 1, kResumedText, 14);
  if (gps_choice) SelectSinglePortDevice(false);
  deps_.state.loop.activity.clear();
  // The terminal has wiped the station's picture, so a full redraw is asked for.
  deps_.state.screen.redraw_requested = true;
}

// Simpler than the TNC terminal: no set-up or clean-up is sent and there is no idle limit, so once
// running only ESC ends it. The device's text scrolls in the upper rows while typed keys are
// echoed on the bottom one.
void TncLink::DeviceTerminal() {
  TncScreen& screen = deps_.screen;
  const Settings& s = settings();
  if (!s.gps_on_second_port && s.weather_station_type == 0 && s.df_unit == 0) {
    screen.ShowLongMessage("COMM port not activated for that device...", 12);
    return;
  }
  const int r = screen.Rows();
  screen.ClearScreen();
  screen.PrintAt(r, 41, "[ ***  Hit ESC to return to KOVA *** ]", 14);
  TerminalView view(r - 1,
                    [&](int row, std::string_view text) { screen.PrintAt(row, 1, text, kWhite); });
  screen.Present();
  // Null when the port is not open: typing is still echoed then, but nothing is read or sent.
  platform::SerialPort* port = deps_.state.ports.device_port.get();
  int column = 1;
  for (;;) {
    bool busy = false;
    if (port != nullptr) {
      if (const std::size_t waiting = port->Waiting(); waiting > 0) {
        view.Write(port->Read(waiting));
        busy = true;
      }
    }
    const std::string key = deps_.keyboard.ReadKey();
    if (!key.empty()) {
      busy = true;
      if (key == kEsc) break;
      if (key[0] != '\0') {
        if (port != nullptr) port->Write(key);
        if (key == "\r") {
          // Enter goes out as CR LF and empties the typing line.
          if (port != nullptr) port->Write("\n");
          screen.PrintAt(r, 1, std::string(40, ' '), kWhite);
          column = 1;
        } else {
          // Typing has columns 1 to 40, left of the notice at 41; the 41st character clears them
          // and lands in column 1.
          if (column > 40) {
            screen.PrintAt(r, 1, std::string(40, ' '), kWhite);
            column = 1;
          }
          screen.PrintAt(r, column++, key, kWhite);
        }
      }
    }
    if (busy) {
      screen.Present();
    } else {
      deps_.clock.Idle();
    }
  }
  screen.ClearScreen();
  screen.PrintAt(2, 1, "Enter next KOVA command...", 14);
  deps_.state.screen.redraw_requested = true;
}

}  // namespace station
