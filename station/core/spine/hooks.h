// The seam between the station's spine (start-up, main loop, received-line intake, station
// update step) and the subsystems it drives. Each member is a plain function the application
// wires to its subsystem; every default is harmless (does nothing, finds nothing), so the
// spine runs, and is tested, with any subset of subsystems present.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/fixed_text.h"
#include "platform/mouse/mouse.h"
#include "platform/serial/serial_port.h"

namespace station {

// One station update left by the decoder for the intake to apply.
struct DeferredUpdate {
  int index = -1;  // -1 = none
  common::Record80 record{};
};

// What the decoder (DoRcvPkt) leaves for the received-line intake. The intake resets it before
// every line: heard_text "Hrd:", flags clear, every index -1.
struct DecodeResult {
  // A packet carried inside the line, decoded next.
  std::optional<std::string> second_line;
  // An earlier station whose update the decoder held back (applied first when index > -1).
  DeferredUpdate held_back;
  // The packet's source station; applied when index > -1 and `updated` is set.
  DeferredUpdate source;
  // An object or item the packet carried; applied last when index > -1.
  DeferredUpdate object;
  // The record of the source station changed.
  bool updated = false;
  // The PendingOwnUpdate is to be applied now.
  bool update_due = false;
  // The packet label ("Hrd:", "Pos:", "KOV:", ...), shown on the monitor row.
  std::string heard_text = "Hrd:";
};

// What the NMEA parser reports for one sentence of a GPS burst (the record is in WorkRecord).
struct NmeaResult {
  bool updated = false;       // apply WorkRecord to the current station now
  bool fix_complete = false;  // the burst may stop
};

struct StationHooks {
  // --- Periodic tasks ---------------------------------------------------------------------
  // PeriodicTasks. The spine has already set the next-periodic mark (now + a random 0-1 s).
  std::function<void()> periodic_tasks = [] {};

  // --- Received lines -----------------------------------------------------------------------
  // DoRcvPkt: decodes one line into `result`.
  std::function<void(const std::string& line, DecodeResult& result)> decode_line =
      [](const std::string&, DecodeResult&) {};
  // Stores a received line in the VIEW buffer (before it is decoded).
  std::function<void(const std::string& line)> store_view_line = [](const std::string&) {};
  // The satellite view takes a line (single-port GPS while "SATS" is shown) ...
  std::function<void(const std::string& line)> satellite_view_line = [](const std::string&) {};
  // ... or what waits on the second port (a GPS on the second port while "SATS" is shown).
  std::function<void()> satellite_view_poll = [] {};

  // --- Keys and mouse -----------------------------------------------------------------------
  // DispatchKey for one (upper-cased) key; returns false when it did not take the key, and the
  // spine's own keys (Q, F7, F10, TAB, Alt-S) then act.
  std::function<bool(const std::string& key)> dispatch_key = [](const std::string&) {
    return false;
  };
  // MouseToKey: a key command for the mouse state, or "" ("c" re-centres the pointer).
  std::function<std::string(const platform::MouseState& mouse)> mouse_to_key =
      [](const platform::MouseState&) { return std::string(); };

  // --- Ports --------------------------------------------------------------------------------
  // The open TNC port and second port, or nullptr (then they are never polled).
  std::function<platform::SerialPort*()> tnc_port = [] {
    return static_cast<platform::SerialPort*>(nullptr);
  };
  std::function<platform::SerialPort*()> second_port = [] {
    return static_cast<platform::SerialPort*>(nullptr);
  };
  // Opens the ports from the settings and initialises the TNC (start-up).
  std::function<void()> open_ports_and_init_tnc = [] {};
  // Restores the TNC for the next program (quit).
  std::function<void()> restore_tnc = [] {};

  // --- Second-port readers ------------------------------------------------------------------
  // The NMEA parser for one sentence of a burst: the own station (index 0) is current, the
  // own callsign is given, the result goes to WorkRecord.
  std::function<NmeaResult(const std::string& line, const std::string& own_callsign)> parse_nmea =
      [](const std::string&, const std::string&) { return NmeaResult{}; };
  // The single-port (HSP) switching checks of one pass.
  std::function<void()> hsp_checks = [] {};
  // One weather-station reading into WorkRecord, and the weather follow-up after it.
  std::function<void()> read_weather = [] {};
  std::function<void()> weather_follow_up = [] {};
  // One DF reading into WorkRecord (second port), and a bearing signalled on the TNC's DSR.
  std::function<void()> read_df = [] {};
  std::function<void()> df_bearing_from_dsr = [] {};
  // The street-map output (written at its poll time and after every station update).
  std::function<void()> street_output = [] {};

  // --- Station update step ------------------------------------------------------------------
  // The position-change test: did the station of `index` move with `record`?
  std::function<bool(int index, const common::Record80& record)> position_changed =
      [](int, const common::Record80&) { return false; };
  // Removes the station's old symbol from the map.
  std::function<void(int index)> erase_station_symbol = [](int) {};
  // Updates the station's plot position from the record, checks auto-tracking, copies the
  // record into the scratch entry 95 and draws the new symbol.
  std::function<void(int index, const common::Record80& record)> draw_station_symbol =
      [](int, const common::Record80&) {};
  // Appends a moved station's record to the track history (saving a full history first).
  std::function<void(const common::Record80& record)> track_history_append =
      [](const common::Record80&) {};
  // Refreshes the station's line on the POSITS page when it is shown (" Pos" line refresh).
  std::function<void(int index)> refresh_posits_line = [](int) {};
  // The record went into the station's P-List entry (not called when the entry kept its text).
  std::function<void(int index)> record_stored = [](int) {};

  // --- Clock stamps -------------------------------------------------------------------------
  // Rebuilds StationState::transmit.stamps from the clock (start-up, before the configuration
  // is read). The default builds the local day-hour-minute text and its stamp.
  std::function<void()> build_clock_stamps;

  // --- Start-up and quit --------------------------------------------------------------------
  // After the display probe: the map projection constants and the cursor image.
  std::function<void()> init_display_dependents = [] {};
  // Loads the map list named by the settings (the view of the configuration is in MapState).
  std::function<void()> load_map_list = [] {};
  // Draws the whole map.
  std::function<void()> draw_map = [] {};
  // Loads a backup file (the NET path followed by "BACKUP.BK").
  std::function<void(const std::string& dos_name)> load_backup = [](const std::string&) {};
  // Rebuilds the own position lists after the own position was blanked.
  std::function<void()> rebuild_own_position_lists = [] {};
  // Places the cursor on the map (first-run questions).
  std::function<void()> place_cursor = [] {};
  // The POSrate questions; the default asks them itself (see PosRateQuestions).
  std::function<void()> pos_rate_questions;
  // Makes the position report due now (a POSrate transmit-period answer).
  std::function<void()> position_due_now = [] {};
  // Work done on quit after the TNC is restored (the backup save).
  std::function<void()> quit_extra = [] {};
};

}  // namespace station
