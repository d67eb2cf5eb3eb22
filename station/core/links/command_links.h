// The interfaces through which the key dispatcher and its menus reach the parts that do the
// work behind a key: the list pages, the cursor with find and the station options, the
// object editor, the DF and PHG inputs, the query sender and VIEW mode. Each has a stand-in
// that says "<entry> is not built yet" until its part is wired.
#pragma once

#include <string_view>

#include "common/fixed_text.h"

namespace station {

// The path, status, ping and band entries of the menus (the transmit part).
class TransmitCommands {
 public:
  virtual ~TransmitCommands() = default;
  // INPUT MY "Status": the status text of the own reports.
  virtual void EnterOwnStatus() = 0;
  // OPERATIONS "Digipath": the named paths.
  virtual void NamedPathMenu() = 0;
  // OPERATIONS "(E)": the digipeater path typed in.
  virtual void EnterPathCommand() = 0;
  // OPERATIONS "Ping": the test packet after the path choice.
  virtual void SendPingPacket() = 0;
  // BANDS H and V: the band, its path rule and the TNC re-initialisation.
  virtual void ChooseBand(bool hf) = 0;
};

// The list pages: POSITS, LATEST, HEARD LOG, DIGIPEATERS USED, ALL, the DX message list.
class ListPages {
 public:
  virtual ~ListPages() = default;
  // A display key: 'A' all, 'P' positions, 'L' latest, 'H' heard log, 'D' digipeaters used
  // (the DX message list in DX mode), 'J' the selected-types page, 'C' the page on screen.
  virtual void ShowPage(char letter) = 0;
  // The second code of an extended key, upper-cased: PgUp 'I', PgDn 'Q', Ctrl-PgUp 132,
  // Ctrl-PgDn 'V', Home 'G'. Returns false when no list page is on screen or the code is
  // not a page key, so the caller can give the key to the map.
  virtual bool PageKey(int code) = 0;
  // In-place refresh of a table line: tag " Bcn" for a LATEST entry, " Pos" for a P-List one.
  virtual void RefreshLine(std::string_view tag, int index, std::string_view line) = 0;
};

// The map cursor, the list ring, find, the station display and the station options.
class CursorCommands {
 public:
  virtual ~CursorCommands() = default;
  // Before each dispatch: redraws the cursor when it is due.
  virtual void RedrawCursorIfDue() = 0;
  // Arrow and digit keys: on the map the cursor moves by (dx, dy) pixels (dx > 0 east,
  // dy > 0 south); on a list page the list ring moves by the sign of dy (0 keeps its step).
  virtual void MoveCursor(int dx, int dy) = 0;
  // ESC: the cursor back to the view centre.
  virtual void CursorToCentre() = 0;
  // ENTER: the options for what is under the cursor or the list ring.
  virtual void Enter() = 0;
  // "+", ">", "." next station; "-", "<", "," previous.
  virtual void StepStation(char key) = 0;
  // G: the tracked station becomes current, the map is centred on it.
  virtual void GoToTracked() = 0;
  // F9: zoom to fit all stations.
  virtual void FitAllStations() = 0;
  // Insert: move the hooked station to the cursor and edit it. False when none is hooked.
  virtual bool MoveHookedStation() = 0;
  // D: delete the hooked station. False when none is hooked (D then shows a page).
  virtual bool DeleteHookedStation() = 0;
  // OPERATIONS Find: by callsign or grid square.
  virtual void FindStation() = 0;
  // The mouse pointer moved: the cursor follows it (degrees, longitude positive west).
  virtual void CursorFollowsPointer(double latitude, double longitude) = 0;
  // After a key that left the map: releases the hooked station and the cursor station.
  virtual void LeftMap() = 0;
  // The station display for a P-List entry: the cursor on it, its rows at the bottom.
  virtual void ShowStation(int index) = 0;
  // The entry becomes current and the map is centred on it (the station alarm, N).
  virtual void CentreOnStation(int index) = 0;
};

// F3 and F4: the map size used by the border display, halved or doubled.
class BorderDisplay {
 public:
  virtual ~BorderDisplay() = default;
  virtual void HalveBorderMapSize() = 0;
  virtual void DoubleBorderMapSize() = 0;
};

// The chosen station sent out of the second port as NMEA sentences, for a navigator.
class SelectedStationOutput {
 public:
  virtual ~SelectedStationOutput() = default;
  // Does nothing when no station is chosen (index -1).
  virtual void SendSelectedStationNmea(int index) = 0;
};

// The object and position editor and the position entry.
class ObjectEditor {
 public:
  virtual ~ObjectEditor() = default;
  // INPUTS A: "Enter callsign or object name to add".
  virtual void AddObject() = 0;
  // INPUTS MY Posit: the own position typed in.
  virtual void EnterOwnPosition() = 0;
};

// INPUTS D and P: a DF bearing, the power, height and gain.
class DfInputs {
 public:
  virtual ~DfInputs() = default;
  virtual void EnterDfBearing() = 0;
  virtual void EnterPowerHeightGain() = 0;
  // INPUTS MY Heading: "Your Vehicle heading (End with M for magnetic)".
  virtual void EnterOwnHeading() = 0;
  // The same bearing questions for a record the object editor holds (a "\\" DF object).
  virtual void EnterDfBearingInto(common::Record80& record) = 0;
};

// V: VIEW mode, the last packets heard with colour bars for what the parser made of them.
class ViewMode {
 public:
  virtual ~ViewMode() = default;
  // The key V: the VIEW page with the listing of the VIEW buffer, oldest line first.
  virtual void ShowViewMode() = 0;
  // After every key while the VIEW page is shown: its banner again, without the listing.
  virtual void RefreshViewMode() = 0;
};

// OPERATIONS Query: a query with a radius.
class QuerySender {
 public:
  virtual ~QuerySender() = default;
  virtual void AskRadiusQuery() = 0;
};

}  // namespace station

namespace station {

// CONTROLS cW: the Morse sender's CW COMMANDS menu.
class CwMenu {
 public:
  virtual ~CwMenu() = default;
  virtual void ShowCwCommandsMenu() = 0;
};

}  // namespace station
