// The TNC link: the pacing delays, sending one packet line, the command sequences that
// initialise, refresh and restore the TNC, and the two terminal modes.
//
// The TNC stays in converse mode; every line written to it goes out as one UNPROTO packet. The
// link drops into command mode (control-C) only to initialise it, to refresh the callsign and
// UNPROTO settings before a status report, and to restore it at quit.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/clock.h"
#include "platform/keyboard/keyboard.h"
#include "station/core/config/config_file.h"
#include "station/core/state/errors.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/ports/ports_state.h"
#include "station/ports/tnc_screen.h"
#include "station/tables/tables_data.h"

namespace station {

inline constexpr const char* kInitTaprFile = "SYSTEM\\initTAPR.tnc";
inline constexpr const char* kInitAeaFile = "SYSTEM\\initAEA.tnc";
inline constexpr const char* kRestoreFile = "SYSTEM\\RESTORE.TNC";
inline constexpr const char* kResumedText =
    "KOVA HAS RESUMED PROCESSING... Enter next KOVA command...";

// The factor a pause shorter than 0.1 s is multiplied by, from the TNC baud rate text: 2 for
// "4800", 4 for "2400", 8 for "1200" and any text that sorts before it, 1 otherwise.
double LinkFactor(std::string_view tnc_baud_text);

// The UNPROTO command for the current modes ("UN KOVA", "UN SPCL", "UN " + AltNet address,
// "UN " + grid square, "UN " + queued addressee, "UN GAME"; later rules win).
std::string UnprotoCommandText(const Settings& settings, std::string_view own_grid_square,
                               std::string_view first_queued_message);

// The command lines of an initialisation or restore file: comment lines ("*") dropped.
std::vector<std::string> TncFileLines(std::string_view text);

// The marks of the transmit schedule the link sets: an own report sent, the ports opened.
struct ScheduleMarks {
  double& status_due_s;
  double& position_due_s;
  double& last_own_report_s;
};

// What the ports read and keep: their own state, and the parts of the others they look at.
struct PortsEnv {
  PortsState& ports;
  Settings& settings;
  LoopState& loop;
  ScreenState& screen;
  const Tables& tables;  // the own callsign
  ScheduleMarks transmit;
  ConfiguredView view;  // kept as the home view when the ports open
};

struct TncLinkDeps {
  PortsEnv state;
  TncScreen& screen;
  platform::Clock& clock;
  platform::Keyboard& keyboard;
  // A station file ("SYSTEM\initTAPR.tnc"), or nothing when it cannot be read.
  std::function<std::optional<std::string>(const std::string& dos_name)> read_file;
  // The program's error handler for errors that must not stop the sequence (a missing file).
  // Default: the name and "-NotFound" at row 1, column 52.
  std::function<void(const StationError& error)> report_error;
  // The own grid square (Space and Meteor-scatter formats) and the first queued outgoing
  // message (Meteor-scatter), when those parts are present.
  std::function<std::string()> own_grid_square;
  std::function<std::string()> first_queued_message;
  // Replaces the single-port switch (SelectSinglePortDevice) when set, e.g. in a test.
  std::function<void(bool to_gps)> select_single_port_device;
};

class TncLink {
 public:
  explicit TncLink(TncLinkDeps deps);

  // Waits `seconds`; a pause under 0.1 s is scaled by the link factor.
  void PacedDelay(double seconds);
  void PlainDelay(double seconds);

  // Sends one line for transmission. Kind 1 is a plain line, kind 2 an own report (sending
  // notice and path warnings first). Returns false when the line was refused (a gated HF path).
  bool SendPacketLine(int kind, std::string_view text);

  void InitialiseTnc();
  void RefreshTncBeforeStatus();
  // The quit dialogue and sequence; true when the operator quit, false when he went back.
  bool RestoreTnc();

  // The TNC terminal (choice "G" switches a single-port set-up to the GPS first) and the
  // device-port terminal.
  void TncTerminal(std::string_view choice, std::string_view last_line);
  void DeviceTerminal();

  // A line from the TNC: "*** CONNECTED ..." and "*** DISCONNECTED" start and end the time
  // the TNC may hold a connection.
  void NoteTncLine(std::string_view line);
  bool ConnectionMayBeHeld() const { return deps_.state.ports.connection_may_be_held; }

  // Writes to the TNC port as given (nothing when there is none).
  void Send(std::string_view bytes);
  // One reply line through the spine's line reader (the intake's partial-line buffer).
  std::string ReadLine(double timeout_s);
  // The TNC and device port faults since the last look: overflow, I/O glitch, a device that
  // went away, and a TNC that came back (initialised again). Call once a pass.
  void CheckPorts();

  // Sets the TNC port's DTR (bit 0) and RTS (bit 1) from a modem-control value.
  void SetModemControl(int value);

  // The hardware single-port switch on the TNC port's DTR line: to the GPS (DTR off, and a
  // control-E for a PICO TNC) or back to the TNC (DTR and RTS on; the next switch is due one
  // poll period from now). Does nothing without a TNC port.
  void SelectSinglePortDevice(bool to_gps);
  // The main loop's switching step: to the GPS when the poll period has passed and the port is
  // on the TNC; back to the TNC after 2.2 s on the GPS without a complete fix.
  void HspChecks();

 private:
  Settings& settings() { return deps_.state.settings; }
  std::string OwnCallsign() const;
  void Wait(double seconds);
  void ReportMissing(const std::string& dos_name);
  void SendFileLines(const std::vector<std::string>& lines, double pause_s);
  void SendCommand(std::string_view line, double pause_s);
  std::string WaitForKey();
  // The next reply line within `timeout_s`; monitor lines read on the way are added to
  // `heard` (each ending in a carriage return) instead.
  std::string ReadReply(double timeout_s, std::string& heard);
  bool CheckPathBeforeSending();
  void ShowLinkState(platform::SerialPort& port);
  void TerminalCleanUp();

  TncLinkDeps deps_;
};

}  // namespace station
