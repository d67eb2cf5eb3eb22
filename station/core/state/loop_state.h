// Main-loop state: WorkRecord, current index, PendingOwnUpdate, time marks, counters.
#pragma once

#include <string>

#include "common/fixed_text.h"

namespace station {

// An own-position update held back by the NMEA parser; applied 2.3 s later by the main loop,
// or at once when the decoder says it is due.
struct PendingOwnUpdate {
  common::Record80 record{};
  int index = -1;     // -1 = none
  double mark_s = 0;  // 0 = nothing pending
};

struct LoopState {
  // Every input path leaves the new record here, sets current_index and runs the station
  // update step.
  common::Record80 work_record{};
  int current_index = -1;  // -1 = none
  int last_index = -1;     // the index before the last change (shown in the error trace)
  PendingOwnUpdate pending_own_update{};

  bool updated = false;  // the record of the current station changed (set by decoders)

  // Time marks (seconds since midnight).
  double next_periodic_s = 0;
  double last_received_s = 0;
  double last_second_port_poll_s = 0;
  double last_hsp_switch_s = 0;
  double last_key_s = 0;
  double last_wx_read_s = 0;

  // Characters of the TNC port received after the last carriage return.
  std::string tnc_partial_line;
  // A command queued by another routine; the key dispatcher takes it before the keyboard.
  std::string pending_command;
  std::string pending_key;  // the key being dispatched
  std::string last_key;     // the last dispatched key

  // The packet label of the last received line ("Hrd:" until the decoder classifies it).
  std::string heard_text = "Hrd:";
  bool nmea_fix_taken = false;  // a GPS fix was taken in the current burst

  // What the program is doing, shown by the error handler ("In DoRcvPkt", "TNCcomms", ...).
  std::string activity;
  std::string activity_detail;

  double packets_received = 0;
  double errors_trapped = 0;
  int last_error = 0;  // cleared at each pass of the main loop

  bool quit_requested = false;
};

}  // namespace station
