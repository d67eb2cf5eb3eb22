// What the map cursor keeps: where its image was last drawn, the station ring of the station
// display, the pending position text, the current LATEST entry of the station display and the
// first-run position prompt.
#pragma once

#include <string>

namespace station {

struct CursorState {
  // The cursor image's last drawn pixel position (drawn by exclusive-or: drawing it again
  // there erases it).
  bool drawn = false;
  double x = 0;
  double y = 0;
  // The readout was skipped while a key was held; it is written once the keys pause.
  bool readout_due = false;
  // The ring of radius 20 round the station of the station display.
  bool station_ring_drawn = false;
  double ring_x = 0;
  double ring_y = 0;
  // The cursor's position text as the key loop last read it; the editor writes a non-empty
  // one into the record it edits.
  std::string pending_position;
  // The LATEST entry shown on the beacon row of the station display (-1 for none).
  int current_latest = -1;
  // The first-run questions left the own position to be placed with the cursor.
  bool first_run_prompt_pending = false;
  // The station alarm has centred the map on its station already.
  bool alarm_centred = false;
};

}  // namespace station
