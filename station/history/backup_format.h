// The backup file: the whole station state as text lines, one table line per file line, each
// tagged with a type letter and a comma; lines end in CR LF.
//
//   c,39.1,77.2,16              map view: centre latitude, longitude (positive west), range
//   l,N0DEMO   ...              LATEST 0..count (0 is the writer's own status line)
//   s,To W1ABC    :hello{1      outgoing messages 1..count, as stored
//   t,W1ABC    :hi there        incoming messages 1..count, as stored
//   p,W3XYZ-9  ...              P-List 1..count, trailing blanks removed
//   a,...                       ALL list 1..count
//   r,...                       all 23 traffic-log lines, oldest first
//   h,TIME      , 10  11 , 999  HEARD LOG hour labels of columns 1..current
//   h,W3XYZ-9   , 3  0 , 999    one HEARD LOG row per LATEST entry 1..count
//
// The reader never trusts the file: every text is cut or padded to 80 columns, no count goes
// past its table, a view is taken only with a usable range, and a HEARD LOG row goes to the
// LATEST entry whose callsign it carries (a foreign backup's rows move by one when its
// writer's status line becomes an ordinary entry). Lines of unknown type are skipped.
#pragma once

#include <string>
#include <string_view>

#include "station/maps/map_view.h"
#include "station/messages/messages_state.h"
#include "station/tables/tables_data.h"

namespace station {

// The tables a backup holds.
struct BackupTables {
  Tables& tables;
  MessageState& messages;
  MapView& view;
};

// Limits of a reload (a further line goes into the spare entry after the last, uncounted).
inline constexpr int kReloadAllMax = 48;
inline constexpr int kReloadOutgoingMax = 8;
inline constexpr int kHeardNumbersMax = 25;
inline constexpr int kReloadHourColumnMax = 22;
// A number this large ends a HEARD LOG line.
inline constexpr double kHeardLineEnd = 990;

std::string BackupText(const Tables& tables, const MessageState& messages, const MapView& view);

enum class ReloadMode { kLoad, kAppend };

struct ReloadOutcome {
  bool own_backup = false;  // the first LATEST line was the reader's own status line
  bool view_set = false;
  int traffic_lines = 0;  // "r" lines taken
  long skipped = 0;       // lines of no known type, or refused (a view without a usable range)
};

// Reads a backup into the tables. Append becomes Load when the P-List or LATEST list is empty.
ReloadOutcome ReloadBackupText(std::string_view text, ReloadMode mode, BackupTables to);

}  // namespace station
