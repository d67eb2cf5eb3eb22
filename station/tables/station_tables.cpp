/*
 * Maintains the bounded lists of stations and lines, which number their entries from 1 with
 * additions at the end; entry 0 of the P-List is the own station and stays put. Lookups and
 * additions leave their result in current_plist or current_latest. Adding to a full list drops an
 * old entry, and when entries shift or swap, their timers, paths and heard counts go along before
 * the remembered indices are corrected. Incoming reports pass through ApplyWorkRecord, which
 * checks for a guard, compares with the stored entry and only then merges. Heard counts use a
 * column per hour and a row per LATEST entry.
 */
#include "station/tables/station_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station {
namespace {

using common::Record80;

bool ValidListIndex(int i) {
  return i >= 0 && i <= kTableTop;
}

std::string Pad9(std::string_view callsign) {
  return common::PadRight(callsign, 9);
}

// The first entry first..last of a list whose columns 1-9 are the key; -1 if none.
int FirstWithCallsign(const RecordList& list, int first, int last, const CallKey& key) {
  // This comes before the casts, where a negative bound would turn into a huge index. An empty
  // list searched from entry 1 has last 0 and ends here.
  if (first < 0 || last < first) return -1;
  return list.FirstWithCall(static_cast<std::size_t>(first), static_cast<std::size_t>(last), key);
}

void ClearHeardRow(Tables& t, int row) {
  if (row < 0 || row >= kHeardRows) return;
    // Every new LATEST entry of a full list clears a row: one store a column, no loop.
#pragma GCC unroll 26
  for (auto& column : t.heard_log) column[static_cast<std::size_t>(row)] = 0;
}

void SwapHeardRows(Tables& t, int a, int b) {
  if (a < 0 || a >= kHeardRows || b < 0 || b >= kHeardRows) return;
  // Columns after the current hour are left out, while column 0 is swapped along with the rest.
  const int last = std::min(t.hour_column, kHourColumns - 1);
  for (int c = 0; c <= last; ++c) {
    auto& column = t.heard_log[static_cast<std::size_t>(c)];
    std::swap(column[static_cast<std::size_t>(a)], column[static_cast<std::size_t>(b)]);
  }
}

// Moves LATEST entries k+1..old_count down by one place (with paths and heard rows); dropping
// entry 1 of a full list only turns the rings of LATEST and paths.
void ShiftLatestDown(Tables& t, int k, int old_count, bool dx_mode) {
  // Removing entry 3 of 5 copies heard rows 4 and 5 onto 3 and 4, then blanks entry 5, which
  // ShiftDown leaves as a duplicate. With k equal to old_count nothing moves and only the blanking
  // below is needed.
  if (k >= 0 && k < old_count && old_count <= kTableTop) {
    const auto from = static_cast<std::ptrdiff_t>(k) + 1;
    const auto to = static_cast<std::ptrdiff_t>(old_count) + 1;
    const auto first = static_cast<std::size_t>(k);
    const auto last = static_cast<std::size_t>(old_count);
    t.latest.ShiftDown(first, last);
    if (!dx_mode) t.paths.ShiftDown(first, last);
    // Heard rows stop at the last row there is.
    const auto heard_to = std::min<std::ptrdiff_t>(to, kHeardRows);
    const int last_column = std::min(t.hour_column, kHourColumns - 1);
    for (int c = 1; c <= last_column && from < heard_to; ++c) {
      auto& column = t.heard_log[static_cast<std::size_t>(c)];
      std::copy(column.begin() + from, column.begin() + heard_to, column.begin() + k);
    }
  }
  if (ValidListIndex(old_count)) {
    t.latest[static_cast<std::size_t>(old_count)] = Record80();
    if (!dx_mode) t.paths[static_cast<std::size_t>(old_count)] = Record80();
    ClearHeardRow(t, old_count);
  }
  // The remembered entry keeps its station: an index above the gap drops by one, and the removed
  // entry's own index becomes none.
  if (t.current_latest == k) {
    t.current_latest = -1;
  } else if (t.current_latest > k) {
    --t.current_latest;
  }
}

// Compares columns 11-16 as text, which orders times of equal width as their numbers would.
bool IsTimeSmaller(const Record80& a, const Record80& b) {
  return a.Mid(11, 6) < b.Mid(11, 6);
}

}  // namespace

// Call this after the P-List itself has been rearranged, once per removal or swap, because each
// remap builds on the indices the previous one left. It does not cover nmea_second_line_target,
// which DeleteStation, OrderLists and ClearTables adjust themselves.
void RemapIndices(Tables& t, const IndexRemap& remap) {
  t.current_plist = remap.Apply(t.current_plist);
  KeptIndices& k = t.kept;
  for (int* index : {&k.alarm_station, &k.current_station, &k.hooked_station, &k.netcon_station,
                     &k.weather_alarm_station, &k.weather_display_station}) {
    *index = remap.Apply(*index);
  }
  for (const auto& listener : t.remap_listeners) {
    if (listener) listener(remap);
  }
}

void SettleCallIndex(Tables& t) {
  t.plist.SettleCalls();
  t.latest.SettleCalls();
}

// Searches from the own station's entry 0. A miss stores -1 in current_plist too, so the previous
// selection is lost either way.
int FindStation(Tables& t, std::string_view callsign9) {
  return t.current_plist =
             FirstWithCallsign(t.plist, 0, std::clamp(t.p_count, 0, kTableTop), CallKey(callsign9));
}

// A packet from another sender starts at entry 1, so it can never match, and then overwrite, the
// own station's entry 0.
int FindStationFromPacket(Tables& t, std::string_view callsign9, bool own_packet) {
  return t.current_plist = FirstWithCallsign(
             t.plist, own_packet ? 0 : 1, std::clamp(t.p_count, 0, kTableTop), CallKey(callsign9));
}

int FindLatest(Tables& t, std::string_view callsign9) {
  return t.current_latest = FirstWithCallsign(t.latest, 0, std::clamp(t.latest_count, 0, kTableTop),
                                              CallKey(callsign9));
}

// Returns the index of a fresh entry without looking for an existing one, so callers search first
// to avoid duplicates. The two texts must not be views into the P-List, since eviction and
// blanking change it before they are read.
int AddStation(Tables& t, std::string_view callsign9, std::string_view received_time,
               std::string& label) {
  // On a full list the count briefly reaches kScratchEntry, one step that both signals the
  // overflow and lets DeleteStation accept its range check.
  t.p_count = std::clamp(t.p_count + 1, 1, kScratchEntry);
  label = "Add:";
  if (t.p_count >= kScratchEntry) {
    // The oldest entry makes room, but a station the operator tracks survives: the oldest
    // untracked one goes instead (entry 1 when every station is tracked).
    int victim = 1;
    while (victim < kMaxEntries && t.plist[static_cast<std::size_t>(victim)].At(10) == 'T') {
      ++victim;
    }
    if (t.plist[static_cast<std::size_t>(victim)].At(10) == 'T') victim = 1;
    DeleteStation(t, victim);
  }
  const int k = std::clamp(t.p_count, 1, kMaxEntries);
  t.p_count = k;
  // Taken only after the eviction: turning the ring puts another slot behind the same index, so an
  // earlier reference would point at the wrong entry.
  Record80& entry = t.plist[static_cast<std::size_t>(k)];
  entry = Record80();
  entry.Put(1, common::Left(callsign9, 9));
  entry.Put(11, common::Left(received_time, 6));
  // The asterisks stand for a missing time stamp, which makes DeadReckoningAgeHours fall back on
  // the received time written above.
  entry.Put(18, "@******/");
  entry.Put(26, kEmptyPosition);
  entry.Put(26 + static_cast<long>(kEmptyPosition.size()), "/000/000");
  t.object_timers[static_cast<std::size_t>(k)] = 0;
  t.object_intervals[static_cast<std::size_t>(k)] = 8;
  return t.current_plist = k;
}

// Returns true only when the entry is really gone. False means either an index out of range,
// including the own station's 0, or an object that was kept and marked instead.
bool DeleteStation(Tables& t, int k, const std::function<bool()>& ask_kill, double now_s) {
  if (k < 1 || k > t.p_count || k > kMaxEntries + 1) return false;
  Record80& entry = t.plist[static_cast<std::size_t>(k)];
  // When ask_kill agrees, the object stays listed as type "_" with its timer restarted at now_s.
  // Without a callback, or when it declines, the entry is removed like any other.
  if (entry.At(18) == '+' && k != 1 && ask_kill && ask_kill()) {
    entry.PutChar(18, '_');
    t.object_intervals[static_cast<std::size_t>(k)] = 8;
    t.object_timers[static_cast<std::size_t>(k)] = now_s;
    return false;
  }
  const int old_count = t.p_count;
  t.p_count = old_count - 1;
  // Entries k+1..old_count (never past the scratch entry) move down one place with their
  // timers; dropping entry 1 of a full list only turns the rings.
  const int moved_to = std::min(old_count, kScratchEntry);
  if (k < moved_to) {
    const auto first = static_cast<std::size_t>(k);
    const auto last = static_cast<std::size_t>(moved_to);
    t.plist.ShiftDown(first, last);
    t.object_timers.ShiftDown(first, last);
    t.object_intervals.ShiftDown(first, last);
  }
  // ShiftDown leaves the last entry in place, so removing 3 of 5 would keep the old entry 5 twice.
  // At a full list this is skipped because AddStation blanks the entry it reuses.
  if (old_count >= 1 && old_count < kScratchEntry) {
    t.plist[static_cast<std::size_t>(old_count)] = Record80();
  }
  // The second-line target moves with its entry and becomes none when it reaches the own
  // station (0) or its own entry is the one removed.
  int& target = t.kept.nmea_second_line_target;
  if (target == k) {
    target = -1;
  } else if (target > k) {
    --target;
    if (target == 0) target = -1;
  }
  // Any removal drops the hook, even when the hooked station is a different one.
  t.kept.hooked_station = -1;
  // Comes last so that listeners already see the shortened list their new indices refer to.
  RemapIndices(t, IndexRemap{IndexRemap::Kind::kDelete, k, -1});
  return true;
}

// `label` works both ways: "DX" on entry selects the cluster text and is left alone, anything else
// is replaced by "Add:". It must therefore be tested before it is written.
int AddLatest(Tables& t, std::string_view callsign9, std::string_view received_time,
              std::string& label) {
  t.latest_count = std::clamp(t.latest_count + 1, 1, kScratchEntry);
  const bool full = t.latest_count >= kScratchEntry;
  if (full) {
    // Drop entry 1: 2..94 move down with their path lines and heard counts, and the freed
    // entry 94 is blank with no counts.
    ShiftLatestDown(t, 1, kMaxEntries, /*dx_mode=*/false);
    t.latest_count = kMaxEntries;
  }
  const int k = t.latest_count;
  const bool dx = label == "DX";
  Record80& entry = t.latest[static_cast<std::size_t>(k)];
  entry = Record80();
  entry.Put(1, common::Left(callsign9, 9));
  entry.Put(11, common::Left(received_time, 6));
  entry.Put(18, dx ? "DXcluster user" : "NEW");
  if (!dx) label = "Add:";
  // On a full list ShiftLatestDown has already blanked the path and the heard row of the freed
  // entry.
  if (!full) {
    t.paths[static_cast<std::size_t>(k)] = Record80();
    // A new station starts with no heard counts, whatever row was here before.
    for (int c = 1; c < kHourColumns; ++c) {
      t.heard_log[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] = 0;
    }
  }
  return t.current_latest = k;
}

// all_unlogged counts the newest entries not yet saved, so the unlogged lines are always the tail
// of the list. A line pushed out before it was saved moves to all_held_unlogged, and
// all_lines_lost counts those that even this ring had to drop.
void AddAllLine(Tables& t, const Record80& line) {
  t.all_count = std::clamp(t.all_count + 1, 1, kScratchEntry);
  if (t.all_count >= kScratchEntry) {
    const int listed = kMaxEntries;
    // Entry 1 is about to leave the list; when it was never logged, keep it for the log save.
    if (t.all_unlogged >= listed) {
      if (!t.all_held_unlogged.PushBack(t.all[1])) ++t.all_lines_lost;
      // One unlogged line has left the list, so 94 becomes 93 here and 94 again once the new line
      // is counted.
      t.all_unlogged = listed - 1;
      t.all_log_due = true;
    }
    t.all.ShiftDown(1, static_cast<std::size_t>(listed));
    t.all_count = listed;
  }
  t.all[static_cast<std::size_t>(t.all_count)] = line;
  t.all_unlogged = std::min(t.all_unlogged + 1, t.all_count);
  // Make the log save due while entry 2 is still in the list, so normally nothing has to be
  // held at all.
  if (t.all_count >= kMaxEntries - 1 && t.all_unlogged >= t.all_count - 1) t.all_log_due = true;
}

// Gives the held lines first, as they are older than anything still listed. Nothing is marked
// here, so a failed save can be repeated; MarkAllLogged follows a successful one.
std::vector<Record80> AllLinesToLog(const Tables& t) {
  std::vector<Record80> out(t.all_held_unlogged.begin(), t.all_held_unlogged.end());
  const int count = std::clamp(t.all_count, 0, kMaxEntries);
  // With 94 entries and 3 unlogged this starts at 92; with none unlogged it is count + 1 and the
  // loop adds nothing.
  const int first = count - std::clamp(t.all_unlogged, 0, count) + 1;
  for (int i = first; i <= count; ++i) out.push_back(t.all[static_cast<std::size_t>(i)]);
  return out;
}

void MarkAllLogged(Tables& t) {
  t.all_held_unlogged.Clear();
  t.all_unlogged = 0;
  t.all_log_due = false;
}

// A line equal in full to a listed one is refused and changes nothing; once the original has
// dropped off the list, the same text is accepted again.
bool AddDxMessage(Tables& t, const Record80& line) {
  const int count = std::clamp(t.dx_message_count, 0, kMaxEntries);
  for (int i = 1; i <= count; ++i) {
    if (t.dx_messages[static_cast<std::size_t>(i)] == line) return false;
  }
  int k = count + 1;
  if (k > kMaxEntries) {
    for (int i = 1; i < kMaxEntries; ++i) {
      t.dx_messages[static_cast<std::size_t>(i)] = t.dx_messages[static_cast<std::size_t>(i + 1)];
    }
    k = kMaxEntries;
  }
  t.dx_messages[static_cast<std::size_t>(k)] = line;
  t.dx_message_count = k;
  return true;
}

bool DeleteLatest(Tables& t, int k, bool dx_mode) {
  if (k < 1 || k > t.latest_count || k > kMaxEntries) return false;
  const int old_count = t.latest_count;
  t.latest_count = old_count - 1;
  ShiftLatestDown(t, k, old_count, dx_mode);
  return true;
}

// Sorts both lists by received time, oldest first, leaving entry 0 out. Times 3, 1, 2 become 1, 3,
// 2 in the first round and 1, 2, 3 in the second; equal times are not swapped.
void OrderLists(Tables& t, bool dx_mode) {
  const int latest_last = std::clamp(t.latest_count, 0, kMaxEntries);
  for (int b = 1; b <= latest_last; ++b) {
    for (int j = b + 1; j <= latest_last; ++j) {
      auto& lb = t.latest[static_cast<std::size_t>(b)];
      auto& lj = t.latest[static_cast<std::size_t>(j)];
      if (!IsTimeSmaller(lj, lb)) continue;
      std::swap(lb, lj);
      if (!dx_mode)
        std::swap(t.paths[static_cast<std::size_t>(b)], t.paths[static_cast<std::size_t>(j)]);
      SwapHeardRows(t, b, j);
      if (t.current_latest == b) {
        t.current_latest = j;
      } else if (t.current_latest == j) {
        t.current_latest = b;
      }
    }
  }
  const int p_last = std::clamp(t.p_count, 0, kMaxEntries);
  for (int b = 1; b <= p_last; ++b) {
    for (int j = b + 1; j <= p_last; ++j) {
      const auto ub = static_cast<std::size_t>(b);
      const auto uj = static_cast<std::size_t>(j);
      if (!IsTimeSmaller(t.plist[uj], t.plist[ub])) continue;
      std::swap(t.plist[ub], t.plist[uj]);
      std::swap(t.object_timers[ub], t.object_timers[uj]);
      std::swap(t.object_intervals[ub], t.object_intervals[uj]);
      // RemapIndices leaves this index alone, so it follows the swap here.
      int& target = t.kept.nmea_second_line_target;
      if (target == b) {
        target = j;
      } else if (target == j) {
        target = b;
      }
      RemapIndices(t, IndexRemap{IndexRemap::Kind::kSwap, b, j});
    }
  }
}

// Row 0 of each hour column holds the hour it counts, so a different value there means the hour
// has changed.
bool HourTickDue(const Tables& t, int hour) {
  if (t.hour_tick_due) return true;
  const int c = std::clamp(t.hour_column, 0, kHourColumns - 1);
  return t.heard_log[static_cast<std::size_t>(c)][0] != hour;
}

void HourTick(Tables& t, int hour, const std::function<void()>& traffic_tick) {
  t.hour_tick_due = false;
  t.hour_column = std::clamp(t.hour_column + 1, 1, kHourColumns - 1);
  t.heard_log[static_cast<std::size_t>(t.hour_column)][0] = static_cast<std::int16_t>(hour);
  if (t.hour_column > 23) {
    const int rows = std::clamp(t.latest_count, 0, kHeardRows - 1);
    // Once column 24 has been opened, every column moves one to the left: the oldest hour in
    // column 1 is lost and the new hour lands in 23. Row 0 moves too, keeping each hour with its
    // counts.
    for (int c = 1; c <= t.hour_column && c + 1 < kHourColumns; ++c) {
      for (int r = 0; r <= rows; ++r) {
        t.heard_log[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] =
            t.heard_log[static_cast<std::size_t>(c + 1)][static_cast<std::size_t>(r)];
      }
    }
    t.hour_column = 23;
  }
  if (traffic_tick) traffic_tick();
}

// Row 0 is refused because it holds the hours, not counts.
void CountHeard(Tables& t, int row, int hour) {
  if (row < 1 || row >= kHeardRows) return;
  // Never count into column 0, which no page shows: take the pending hour tick first.
  if (t.hour_column < 1 || t.hour_tick_due) HourTick(t, hour);
  auto& cell = t.heard_log[static_cast<std::size_t>(t.hour_column)][static_cast<std::size_t>(row)];
  // Stops at the maximum instead of wrapping around.
  if (cell < kHeardMax) ++cell;
}

// Empties the lists but keeps entry 0 of each. The old counts bound the loops, so they are reset
// only after the blanking.
void ClearTables(Tables& t, const std::function<void()>& clear_traffic_log) {
  const int latest_last = std::clamp(t.latest_count, 0, kMaxEntries);
  const int columns = std::clamp(t.hour_column, 0, kHourColumns - 1);
  for (int i = 1; i <= latest_last; ++i) {
    t.latest[static_cast<std::size_t>(i)] = Record80();
    for (int c = 1; c <= columns; ++c) {
      t.heard_log[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = 0;
    }
  }
  const int p_last = std::clamp(t.p_count, 0, kMaxEntries);
  for (int i = 1; i <= p_last; ++i) t.plist[static_cast<std::size_t>(i)] = Record80();
  t.latest_count = 0;
  t.p_count = 0;
  t.all_count = 0;
  t.all_unlogged = 0;
  t.hour_column = 0;
  // Column 0 may still carry the present hour, in which case HourTickDue would see no change
  // without this flag.
  t.hour_tick_due = true;
  if (t.current_latest >= 1) t.current_latest = -1;
  if (t.kept.nmea_second_line_target >= 1) t.kept.nmea_second_line_target = -1;
  if (clear_traffic_log) clear_traffic_log();
  RemapIndices(t, IndexRemap{IndexRemap::Kind::kClear, -1, -1});
}

// Chooses in rising priority: "/", the symbol for the callsign's suffix number, then one requested
// in the beacon text. Index 0 skips all this and returns the own station's stored symbol.
char DefaultSymbol(const Tables& t, int index, std::string_view callsign) {
  if (index == 0) return t.plist[0].At(44);
  const long dash = common::Instr(callsign, "-");
  int ssid = 0;
  // For "CALL-9" the dash is at position 5, the number read is 9 and the symbol comes from
  // ssid_symbols[8].
  if (dash > 0) ssid = static_cast<int>(common::ParseNumber(common::MidFrom(callsign, dash + 1)));
  char symbol = '/';
  if (ssid >= 1 && ssid <= 15 && static_cast<std::size_t>(ssid) <= t.ssid_symbols.size()) {
    symbol = t.ssid_symbols[static_cast<std::size_t>(ssid - 1)];
  }
  // A station that asks for a symbol in its beacon text ("{x}") gets it.
  const std::string key = Pad9(common::Left(callsign, 9));
  const int last = std::clamp(t.latest_count, 0, kMaxEntries);
  for (int i = 0; i <= last; ++i) {
    const Record80& entry = t.latest[static_cast<std::size_t>(i)];
    if (entry.Mid(1, 9) != key) continue;
    // A text of "{>}" in columns 18-20 yields ">". Only the first entry with this callsign is
    // consulted, whether or not it asks for a symbol.
    if (i > 0 && entry.At(18) == '{' && entry.At(20) == '}') symbol = entry.At(19);
    break;
  }
  return symbol;
}

bool HasPositionGuard(const Record80& record) {
  // Every record passes this test: columns 18-43 as four overlapping words, each looked at
  // for a "%" or an "&" byte at once.
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  // A zero byte borrows on the subtraction and sets its high bit, while ~v rules out bytes that
  // had it set already. The XOR below turns each byte equal to the wanted character into such a
  // zero.
  const auto has_zero_byte = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHighs) != 0; };
  const char* columns = record.View().data() + 17;
  bool guarded = false;
  // The words cover columns 18-25, 26-33, 34-41 and 36-43; the last overlaps so that the read ends
  // exactly at column 43.
  for (const std::size_t at : {0, 8, 16, 18}) {
    std::uint64_t word = 0;
    std::memcpy(&word, columns + at, sizeof word);
    guarded |= has_zero_byte(word ^ (kOnes * '%')) || has_zero_byte(word ^ (kOnes * '&'));
  }
  return guarded;
}

// Must run before MergeRecord, which overwrites the stored text it compares with. An index out of
// range reports no change.
ChangeTest PositionChange(const Tables& t, int index, const Record80& record,
                          bool position_filter) {
  ChangeTest result;
  if (index < 0 || index > kScratchEntry) return result;
  const Record80& stored = t.plist[static_cast<std::size_t>(index)];
  // Positions are compared as DDMM.mm numbers, so these are minutes: going from 4903.50 to 4903.53
  // counts as a move without the filter but not with it.
  const double threshold = position_filter ? 0.04 : 0.005;
  const char symbol = record.At(44);
  // The same text is the same number: most reports repeat the position they had.
  const auto differ = [threshold](std::string_view a, std::string_view b) {
    return a != b && std::fabs(common::ParseNumber(a) - common::ParseNumber(b)) > threshold;
  };
  // Each test only matters while none before it has found a change.
  const auto comment_differs = [&record, &stored] {
    const std::string_view comment = record.From(52);
    const std::string_view stored_comment = stored.From(52);
    return comment != stored_comment &&
           common::TrimRight(comment) != common::TrimRight(stored_comment);
  };
  // Without the filter these symbols count as changed on every report, even with identical text.
  result.moved = (!position_filter && (symbol == '_' || symbol == 'W' || symbol == '\\')) ||
                 differ(record.Mid(26, 7), stored.Mid(26, 7)) ||
                 differ(record.Mid(35, 8), stored.Mid(35, 8)) || comment_differs();
  result.alarm = result.moved && stored.At(10) == 'A';
  return result;
}

// Column 10 is skipped, so the stored entry keeps its own flag, such as the "T" that protects it
// in AddStation or the "A" that raises the alarm.
bool MergeRecord(Tables& t, int index, const Record80& record, bool master_or_slave) {
  if (index < 0 || index > kScratchEntry) return false;
  Record80& entry = t.plist[static_cast<std::size_t>(index)];
  const char stored_type = entry.At(18);
  // Keeps a merged record from undoing the "_" mark that DeleteStation puts on a killed object.
  if (master_or_slave && (stored_type == '+' || stored_type == '_')) return false;
  entry.Put(1, record.Mid(1, 9));
  // A "%" record replaces everything from column 11, blanks included; otherwise the trailing
  // blanks are cut and stored text beyond the report's end remains.
  if (record.At(10) == '%') {
    entry.Put(11, record.From(11));
  } else {
    entry.Put(11, common::TrimRight(record.From(11)));
  }
  return true;
}

ApplyResult ApplyWorkRecord(Tables& t, int index, const Record80& record, bool position_filter,
                            bool master_or_slave) {
  ApplyResult result;
  if (index < 0 || index > kScratchEntry || HasPositionGuard(record)) return result;
  const ChangeTest change = PositionChange(t, index, record, position_filter);
  // Noted before the merge, so the alarm and `moved` are reported even when MergeRecord then
  // refuses the record.
  if (change.alarm) t.kept.alarm_station = index;
  result.moved = change.moved;
  result.applied = MergeRecord(t, index, record, master_or_slave);
  return result;
}

}  // namespace station
