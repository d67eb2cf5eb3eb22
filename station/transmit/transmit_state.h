// Beacon schedule marks and intervals, clock stamps and the transmit-command window.
//
// The intervals that have start-up defaults (status 120 s, position 30 s), the paths (current
// UNPROTO path, last path sent, the twelve named paths, the alternate path) and the queued
// general queries live in Settings; everything here is run-time state of the schedule.
#pragma once

#include <string>

#include "station/core/state/clock_stamps.h"

namespace station {

struct TransmitState {
  ClockStamps stamps{};

  // Next-due times, seconds of the day. The ports opening sets them (StartSchedule).
  double status_due_s = 8;
  double position_due_s = 2;
  // Earliest next-due time of all own objects (countdown only), and whether any exist.
  double object_earliest_due_s = 600;
  bool objects_present = false;

  // The position report text of the last position report; empty before the first one.
  std::string last_position_text;

  // When the last own report was handed to the TNC; negative = none yet.
  double last_own_report_s = -1;
  // When the operator last used the transmit command "X"; negative = never.
  double last_xmt_command_s = -1;
  // The last key was "X": the checks run even with transmitting off, and do not reschedule.
  bool forced = false;

  // Space format: the own packet came back through the space digipeater. (The net-minimize
  // mark, the space-heard mark and the time the station last heard itself are noted by the
  // decoder, in DecodeState.)
  bool space_success = false;
  double space_success_s = 0;

  // Meteor-scatter format (SETUP FORMATS "Mscatter"): duty cycle in percent, sector 1-4.
  double mscatter_duty_percent = 0;
  double mscatter_sector = 1;

  // The clock at the previous periodic pass, to notice midnight.
  double previous_pass_s = -1;

  // Channel load: the packet count and time of the last measurement.
  double load_packets_at_mark = 0;
  double load_mark_s = 0;
  double load_percent = 0;  // the last measured load (shown when above 30)
};

}  // namespace station
