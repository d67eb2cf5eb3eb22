// Operations on the station tables: find, add, delete, order, clear, the hour tick, the
// default symbol, and applying a new station record to its entry.
//
// Indices are checked against the table bounds on every call: an index that came from a
// packet, a file or a stale variable never reaches outside an array.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "station/tables/tables_data.h"

namespace station {

// The empty position of a new entry.
inline constexpr std::string_view kEmptyPosition = "0000.00N/00000.00W";
// Texts of the operations that talk to the operator (asked and shown by their callers).
inline constexpr std::string_view kKillEverywhereQuestion =
    "KILL from everyone elses screen too (Y/N) [N]";
inline constexpr std::string_view kOrderingLatestText = "Ordering LATEST list with latest last.";
inline constexpr std::string_view kOrderingPositsText =
    "Now ordering POSITS list with latest last...";

// Files the entries written since the last call under their callsigns again, so the finds
// below compare only what was written since. Call it only where no reference to an entry is
// held across the call (between received lines, between passes of the main loop); the finds
// are right whether it is called or not.
void SettleCallIndex(Tables& tables);

// The first index from 0 (or 1) to the P count whose columns 1-9 equal the callsign; -1 if
// none. Sets tables.current_plist.
int FindStation(Tables& tables, std::string_view callsign9);
// The same for a name taken from a received packet: entry 0 (the own station) is only found
// when the packet is the own station's.
int FindStationFromPacket(Tables& tables, std::string_view callsign9, bool own_packet);
// The same over the LATEST list; sets tables.current_latest.
int FindLatest(Tables& tables, std::string_view callsign9);

// Adds a P-List entry (label becomes "Add:"); a full list drops its oldest entry first (the
// oldest not tracked, flag "T", so a tracked station survives). Returns the new index, which
// also becomes tables.current_plist.
int AddStation(Tables& tables, std::string_view callsign9, std::string_view received_time,
               std::string& label);
// Adds a LATEST entry with the text "NEW" ("DXcluster user" when the label is "DX"); a full
// list drops entry 1. The new entry starts with a blank path line and zero heard counts.
int AddLatest(Tables& tables, std::string_view callsign9, std::string_view received_time,
              std::string& label);
// Appends an ALL line. A full list drops entry 1; a line that was never logged is kept for
// the log save instead of being lost, and the log save is made due early.
void AddAllLine(Tables& tables, const common::Record80& line);
// The lines the ALL-list log has to write (held lines first, then the unlogged list lines),
// and the call the log save makes once they are written.
std::vector<common::Record80> AllLinesToLog(const Tables& tables);
void MarkAllLogged(Tables& tables);
// Adds a line to the DX message list unless it is listed already; a full list drops entry 1.
// Returns true when added.
bool AddDxMessage(Tables& tables, const common::Record80& line);

// Delete station k (1..P count). For an own object ("+") other than entry 1 `ask_kill` is
// asked whether to kill it everywhere; true keeps the entry as a killed object ("_").
// Returns true when the entry was removed.
bool DeleteStation(Tables& tables, int k, const std::function<bool()>& ask_kill = {},
                   double now_s = 0);
// Delete LATEST entry k (1..LATEST count), with its heard counts and path line. The caller
// lowers the LATEST page end to the new count when it lies above it.
bool DeleteLatest(Tables& tables, int k, bool dx_mode);

// Orders LATEST and then the P-List by received time (columns 11-16 as text).
void OrderLists(Tables& tables, bool dx_mode);

// True when the periodic tasks should run the hour tick for this clock hour.
bool HourTickDue(const Tables& tables, int hour);
// Advances the current hour column (dropping the oldest when it passes 23), then lets the
// traffic log write its time-tick line.
void HourTick(Tables& tables, int hour, const std::function<void()>& traffic_tick = {});
// Raises LATEST entry `row`'s count in the current hour (at most 99).
void CountHeard(Tables& tables, int row, int hour);

// Blanks LATEST and P-List entries 1..counts, zeroes their heard counts and all counters;
// `clear_traffic_log` blanks the traffic log and sets its cursor to 0.
void ClearTables(Tables& tables, const std::function<void()>& clear_traffic_log = {});

// The symbol for an entry built from a report without symbol.
char DefaultSymbol(const Tables& tables, int index, std::string_view callsign);

// ---- Applying a station record -----------------------------------------------------

// A "%" or "&" in columns 18-43 marks a record that must not be applied.
bool HasPositionGuard(const common::Record80& record);

struct ChangeTest {
  bool moved = false;  // history flag 2: append to the track history
  bool alarm = false;  // the stored entry carries "A" and the station changed
};
// The position-change test: 0.04 with the position filter on, 0.005 with it off.
ChangeTest PositionChange(const Tables& tables, int index, const common::Record80& record,
                          bool position_filter);

// Writes the record into entry `index`: columns 1-9, then columns 11 on (whole when column 10
// of the record is "%", otherwise trimmed so that the stored tail stays). Column 10 is never
// touched. In Master or Slave mode entries of type "+" or "_" keep their text.
// Returns true when the entry was written.
bool MergeRecord(Tables& tables, int index, const common::Record80& record, bool master_or_slave);

struct ApplyResult {
  bool applied = false;  // the record passed the guard and the index was valid
  bool moved = false;    // append to the track history
};
// Guard, change test (raising the alarm station) and merge, in that order.
ApplyResult ApplyWorkRecord(Tables& tables, int index, const common::Record80& record,
                            bool position_filter, bool master_or_slave);

// Passes an entry move to every kept index and to the listeners.
void RemapIndices(Tables& tables, const IndexRemap& remap);

}  // namespace station
