// What the station's spine (start-up, main loop, received-line intake, station update step)
// asks of the subsystems it drives: one small interface per concern. The application builds
// one object per subsystem and hands the spine references to them (station/app/wiring.cpp);
// where a capability is not built yet the spine gets a stand-in that says so on screen
// ("... is not built yet"), never one that quietly does nothing.
#pragma once

#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "platform/mouse/mouse.h"
#include "platform/serial/serial_port.h"

namespace station {

// ---- Received lines ---------------------------------------------------------------------------

// One station update left by the decoder for the intake to apply. The record belongs to the
// decoder and stays valid until the decoder is given its next line.
struct DeferredUpdate {
  int index = -1;  // -1 = none
  const common::Record80* record = nullptr;
  bool Present() const { return index > -1 && record != nullptr; }
};

// What the decoder leaves for the received-line intake; the intake starts every line with a
// fresh one (heard text "Hrd:", flags clear, every index -1).
struct DecodeResult {
  // A packet carried inside the line, decoded next (has_second_line).
  bool has_second_line = false;
  std::string second_line;
  // An earlier station whose update the decoder held back (applied first).
  DeferredUpdate held_back;
  // The packet's source station; applied when `updated` is set.
  DeferredUpdate source;
  // An object or item the packet carried; applied last.
  DeferredUpdate object;
  bool updated = false;     // the record of the source station changed
  bool update_due = false;  // the PendingOwnUpdate is to be applied now
  // The packet label ("Hrd:", "Pos:", "KOV:", ...), shown on the monitor row.
  std::string heard_text = "Hrd:";
};

// The received-line handler (DoRcvPkt and the VIEW buffer).
class ReceivedLineDecoder {
 public:
  virtual ~ReceivedLineDecoder() = default;
  // Stores a received line in the VIEW buffer, before it is decoded.
  virtual void StoreViewLine(std::string_view line) = 0;
  // Decodes one line (without its carriage return) into `result`.
  virtual void Decode(const std::string& line, DecodeResult& result) = 0;
};

// ---- Station update step ----------------------------------------------------------------------

// The position-change test of the station tables: did the station of `index` move with
// `record`? (It may note the station for the proximity alarm.)
class MovementTest {
 public:
  virtual ~MovementTest() = default;
  virtual bool Moved(int index, const common::Record80& record) = 0;
};

// Draws stations on the map.
class StationDrawer {
 public:
  virtual ~StationDrawer() = default;
  // Removes the station's old symbol from the map.
  virtual void EraseStation(int index) = 0;
  // Takes the station's plot position from the record, copies it into the scratch entry and
  // draws the new symbol.
  virtual void DrawUpdatedStation(int index, const common::Record80& record) = 0;
};

// What the station update step did with one record, for those who follow station updates.
struct StationUpdateEvent {
  int index = -1;
  const common::Record80& record;
  bool moved = false;   // the position-change test said it moved
  bool stored = false;  // the record went into the P-List entry (it was not already there)
  // The station's line on the POSITS page is to be refreshed (the page is shown, or the main
  // loop applied a held-back own update; then this is the only thing the event says).
  bool posits_line_due = false;
};

// Follows station updates (track history, the POSITS page, ...), in the order registered.
class StationUpdateListener {
 public:
  virtual ~StationUpdateListener() = default;
  virtual void StationUpdated(const StationUpdateEvent& event) = 0;
};

// ---- Ports ------------------------------------------------------------------------------------

// The ports and the TNC link, as the spine uses them.
class PortLink {
 public:
  virtual ~PortLink() = default;
  // The open TNC port and second port, or nullptr (then they are not polled). Asking also
  // looks at the ports' faults (a TNC that came back is initialised again).
  virtual platform::SerialPort* TncPort() = 0;
  virtual platform::SerialPort* SecondPort() = 0;
  // Start-up: opens the ports from the settings and initialises the TNC.
  virtual void OpenPortsAndInitTnc() = 0;
  // Quit: restores the TNC for the next program; true when the program is to end.
  virtual bool RestoreTnc() = 0;
  // The single-port (HSP) switching checks of one pass.
  virtual void HspChecks() = 0;
};

// ---- Second-port readers ----------------------------------------------------------------------

// What the NMEA parser reports for one sentence of a GPS burst (the record is in WorkRecord).
struct NmeaResult {
  bool updated = false;       // apply WorkRecord to the current station now
  bool fix_complete = false;  // the burst may stop
};

// A GPS on the second port or sharing the TNC port.
class GpsReader {
 public:
  virtual ~GpsReader() = default;
  // One sentence of a burst: the own station (index 0) is current; the result goes to
  // WorkRecord.
  virtual NmeaResult ParseNmea(const std::string& line, const std::string& own_callsign) = 0;
  // The satellite view takes a line (single-port GPS while "SATS" is shown) ...
  virtual void SatelliteViewLine(const std::string& line) = 0;
  // ... or what waits on the second port (a GPS on the second port while "SATS" is shown).
  virtual void SatelliteViewPoll() = 0;
  // The street-map output (at its poll time and after every station update).
  virtual void StreetOutput() = 0;
};

// A weather station on the second port.
class WeatherReader {
 public:
  virtual ~WeatherReader() = default;
  // One reading into WorkRecord, and the weather follow-up after its station update.
  virtual void ReadWeather() = 0;
  virtual void WeatherFollowUp() = 0;
};

// A DF unit on the second port, or a bearing signalled on the TNC port's DSR line.
class DfReader {
 public:
  virtual ~DfReader() = default;
  virtual void ReadDf() = 0;
  virtual void DfBearingFromDsr() = 0;
};

// ---- Keys and mouse ---------------------------------------------------------------------------

// One handler of the key table. The spine offers each (upper-cased) key to the handlers in
// the order of the table; the first that takes it ends the search, and the spine's own keys
// (Q, F7, F10, TAB, Alt-S) act on a key none took.
class KeyHandler {
 public:
  virtual ~KeyHandler() = default;
  virtual bool HandleKey(const std::string& key) = 0;
};

// Turns the mouse state into a key command ("" for none, "c" re-centres the pointer).
class MouseKeys {
 public:
  virtual ~MouseKeys() = default;
  virtual std::string MouseToKey(const platform::MouseState& mouse) = 0;
};

// ---- Start-up and quit ------------------------------------------------------------------------

// The map list and the full redraw.
class MapDrawer {
 public:
  virtual ~MapDrawer() = default;
  // After the display probe: the projection follows the plane's lines (350 or 200).
  virtual void SetScreenLines(int lines) = 0;
  // Loads the map list named by the settings.
  virtual void LoadMapList() = 0;
  // Draws the whole map.
  virtual void DrawMap() = 0;
};

// The backup file and the network file.
class BackupStore {
 public:
  virtual ~BackupStore() = default;
  // Start-up "/B": loads a backup file (the NET path followed by "BACKUP.BK").
  virtual void LoadBackup(const std::string& dos_name) = 0;
  // Quit: the backup save after the TNC is restored. False when the state could not be
  // saved: the program then goes on instead of ending.
  virtual bool SaveOnQuit() = 0;
};

// The own station's position set-up in the first-run questions.
class OwnPositionSetup {
 public:
  virtual ~OwnPositionSetup() = default;
  // Places the map cursor (first-run questions).
  virtual void PlaceCursor() = 0;
};

// SETUP "GPS...": GPS input, time sync, the GPS MODES.
class GpsMenu {
 public:
  virtual ~GpsMenu() = default;
  virtual void ShowGpsMenu() = 0;
};

// SETUP "Formats...": the Space, normal and Meteor-scatter formats.
class FormatsMenu {
 public:
  virtual ~FormatsMenu() = default;
  virtual void ShowFormatsMenu() = 0;
};

// The POSrate questions (the first-run questions and SETUP ask them).
class PosRateAsker {
 public:
  virtual ~PosRateAsker() = default;
  virtual void AskPosRateQuestions() = 0;
};

// Ends the program where it cannot go on (a missing map list, no maps at all at start-up).
class ProgramEnd {
 public:
  virtual ~ProgramEnd() = default;
  virtual void EndProgram(const std::string& why) = 0;
};

// The day-hour-minute clock stamps of the transmitted formats, rebuilt from the clock.
class ClockStampBuilder {
 public:
  virtual ~ClockStampBuilder() = default;
  virtual void BuildClockStamps() = 0;
};

}  // namespace station
