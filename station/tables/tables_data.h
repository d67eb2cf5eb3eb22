// The station tables: P-List, LATEST, paths, ALL, HEARD LOG, object timers.
//
// Every line is a common::Record80, so nothing a packet carries can reach past an entry. Index
// ranges are inclusive and match the tables the station has always had: 0-96 for the lists,
// hour columns 0-25 by rows 0-95 for the HEARD LOG.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "station/tables/call_index.h"
#include "station/tables/record_ring.h"
#include "station/tables/ring_table.h"

namespace station {

inline constexpr int kTableTop = 96;      // highest index of the P-List, LATEST, path and ALL lists
inline constexpr int kMaxEntries = 94;    // highest used index; a 95th entry drops entry 1
inline constexpr int kScratchEntry = 95;  // P-List entry used for drawing
inline constexpr int kHourColumns = 26;   // HEARD LOG hour columns 0-25
inline constexpr int kHeardRows = 96;     // HEARD LOG rows 0-95
inline constexpr int kHeardMax = 99;      // a HEARD LOG cell never counts past this
// Lines that had to leave a full ALL list before they were logged wait here for the log save;
// beyond this many the oldest are dropped (and counted), so a station with logging broken for
// days cannot grow without bound.
inline constexpr std::size_t kMaxHeldAllLines = 940;

// A list of entries 0..kTableTop whose entries 1..kMaxEntries drop their first in place (see
// ring_table.h); entry 0 and the scratch entries keep their slots.
template <typename T, std::size_t N = kTableTop + 1>
using TableColumn = RingTable<T, N, 1, kMaxEntries>;

// A list of records whose columns 1-9 (the callsign) are indexed: see call_index.h for when
// `SettleCalls` may run.
class RecordList
    : public RingTable<common::Record80, kTableTop + 1, 1, kMaxEntries, CallIndex<kTableTop + 1>> {
 public:
  // The first index of first..last whose columns 1-9 are the key; -1 if none.
  int FirstWithCall(std::size_t first, std::size_t last, const CallKey& key) const {
    std::size_t best = kNone;
    watch_.ForEachSlotWith(slots_, key, [&](std::size_t slot) {
      const std::size_t i = IndexOfSlot(slot);
      if (i >= first && i <= last && i < best) best = i;
    });
    return best == kNone ? -1 : static_cast<int>(best);
  }
  void SettleCalls() { watch_.Settle(slots_); }

 private:
  static constexpr std::size_t kNone = ~std::size_t{0};
};

// How P-List entries moved: every index kept anywhere in the program is passed through Apply.
struct IndexRemap {
  enum class Kind { kDelete, kSwap, kClear };
  Kind kind = Kind::kDelete;
  int a = -1;  // deleted entry, or first of the swapped pair
  int b = -1;  // second of the swapped pair

  // The new index of an entry that was at `index`; -1 when it is gone.
  int Apply(int index) const {
    if (index < 0) return index;
    switch (kind) {
      case Kind::kDelete:
        if (index == a) return -1;
        return index > a ? index - 1 : index;
      case Kind::kSwap:
        if (index == a) return b;
        if (index == b) return a;
        return index;
      case Kind::kClear:
        return index >= 1 ? -1 : index;
    }
    return index;
  }
};

// P-List indices that other parts of the station keep between packets. They live here so that
// moving or deleting entries keeps them pointing at the same station (or clears them).
struct KeptIndices {
  int alarm_station = -1;            // the station whose alarm is sounded
  int current_station = -1;          // the station the station commands act on
  int hooked_station = -1;           // the station hooked for its options or for moving
  int netcon_station = -1;           // the net control station that asked for silence
  int weather_alarm_station = -1;    // the station whose weather raised the weather alarm
  int weather_display_station = -1;  // the weather station shown on the status line
  int nmea_second_line_target = -1;  // the station a second NMEA line belongs to
};

struct Tables {
  // P-List: 0 own station, 1..p_count stations and objects, 95 scratch.
  // The object timers and intervals are columns of the P-List: every move of P-List entries
  // moves them the same way.
  RecordList plist{};
  int p_count = 0;
  TableColumn<double, kScratchEntry + 1> object_timers{};
  TableColumn<double, kScratchEntry + 1> object_intervals{};

  // LATEST list with its parallel path list; 0 is the own status line.
  // (The HEARD LOG rows move with LATEST by copies: they are short.)
  RecordList latest{};
  TableColumn<common::Record80> paths{};  // not looked up by callsign: no index
  int latest_count = 0;

  // HEARD LOG: heard_log[column][row]; row 0 holds the hour each column counts.
  std::array<std::array<std::int16_t, kHeardRows>, kHourColumns> heard_log{};
  int hour_column = 0;
  // Set at start-up and after a clear: the next periodic pass must run the hour tick, so no
  // count lands in column 0, which no page shows.
  bool hour_tick_due = true;

  // ALL list of announcements, beacon texts, telemetry lines, messages.
  TableColumn<common::Record80> all{};
  int all_count = 0;
  // The log save (run by the periodic tasks) is due.
  bool all_log_due = false;
  // How many of the newest ALL lines have never been logged.
  int all_unlogged = 0;
  // Lines pushed out of the full list before any log save took them; the log save writes
  // these first, then the unlogged lines of the list.
  RecordRing all_held_unlogged{kMaxHeldAllLines};
  long all_lines_lost = 0;  // lines lost because even the holding list was full

  // DX message list (DX mode).
  std::array<common::Record80, kTableTop + 1> dx_messages{};
  int dx_message_count = 0;

  // Symbol codes for SSIDs 1-15.
  std::string ssid_symbols = "aUfbYX's>SOjRkv";

  // The indices every decoder sets before it touches an entry (-1 for none).
  int current_plist = -1;
  int current_latest = -1;
  KeptIndices kept;
  // Called with every move of P-List entries, for indices kept outside the tables (the
  // pending own update, the held-back update). Listeners refer to the state they were
  // registered for, so a copied Tables must get its own listeners.
  std::vector<std::function<void(const IndexRemap&)>> remap_listeners;
};

}  // namespace station
