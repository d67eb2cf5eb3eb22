// Decoder state: VIEW buffer, heard text, deferred updates, labels, report counts.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "common/fixed_text.h"

namespace station {

inline constexpr int kViewEntries = 15;  // VIEW buffer 0-14, of which 0-12 are the ring
inline constexpr int kViewRing = 13;

// How often a report kind was decoded, and how often it came while its part was missing.
struct ReportCount {
  long decoded = 0;
  long not_decoded = 0;
};

// A station update the decoder leaves for the intake to apply.
struct StationUpdate {
  int index = -1;
  common::Record80 record;
};

// What a report of today's forms needs in its stored record beyond the classic columns.
struct TodaysMarks {
  char table = '\0';  // column 34: "\\" or the overlay character ('\0' as decoded)
  int ambiguity = 0;  // column 17: how many trailing digits the sender blanked (0 none)
};

// Recently counted report kinds, so that counting a report is a short text compare rather than
// a walk down the map: each slot remembers one map entry by its (stable) node. A copy starts
// empty, since its slots would point into the other state's map.
struct ReportCountCache {
  struct Slot {
    const std::string* kind = nullptr;
    ReportCount* count = nullptr;
  };
  ReportCountCache() = default;
  ReportCountCache(const ReportCountCache&) {}
  ReportCountCache& operator=(const ReportCountCache&) {
    slots = {};
    table_rows = {};
    return *this;
  }
  std::array<Slot, 32> slots{};
  // The count of each row of the report table (whose kinds never change), by row.
  std::array<ReportCount*, 32> table_rows{};
};

struct DecodeState {
  // VIEW buffer: the received lines before cleaning.
  std::array<std::string, kViewEntries> view{};
  int view_write = 0;

  // The packet label (also the heard text of the status line).
  std::string label = "Hrd:";

  // Results of the line being decoded.
  common::Record80 work_record;  // the source's new record
  bool store_request = false;    // the source's record changed (the intake's updated flag)
  bool update_due = false;       // apply the pending own update now
  StationUpdate held_back;       // an earlier station's update held back (NMEA)
  StationUpdate object_update;   // an object or item stored beside the source
  std::string follow_up;         // a line to decode next
  bool has_follow_up = false;

  // Working marks of one line.
  bool beacon_candidate = false;
  bool is_object = false;
  std::string beacon_text;
  int mic_e_alarm = 0;  // Mic-E message code 6 or 7 waiting for the station's entry
  TodaysMarks todays_marks;

  // Marks kept between lines.
  double last_ping_s = -1e9;
  double last_heard_self_s = -1e9;
  double space_heard_s = 0;  // Autospace: the space digipeater was heard (0 = never)
  double silence_s = 0;      // a remote silence notice switched transmitting off (0 = none)
  long packets_received = 0;

  // The TNC port's DTR output, off while the port is switched to the GPS (the monitor row
  // then leaves the line out).
  bool tnc_dtr_on = true;

  // Report kinds since the start, by name.
  std::map<std::string, ReportCount, std::less<>> report_counts;
  ReportCountCache report_count_cache;  // entries of report_counts, never erased
};

}  // namespace station
