// The backup reader: any bytes reload (Load and Append) without reaching past a table, and
// what was reloaded writes a backup that, reloaded by the same station, writes the same text.
//
// A longer run: build-fuzz/fuzz/fuzz_backup -max_total_time=3600 build-fuzz/corpus-backup
//   fuzz/corpus/backup
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "station/history/backup_format.h"
#include "station/state/station_state.h"

namespace {

station::BackupTables TablesOf(station::StationState& s) {
  return {s.tables, s.messages, s.maps.view};
}

void CheckLimits(const station::StationState& s) {
  const station::Tables& t = s.tables;
  const bool within = t.p_count >= 0 && t.p_count <= station::kMaxEntries && t.latest_count >= 0 &&
                      t.latest_count <= station::kMaxEntries && t.all_count >= 0 &&
                      t.all_count <= station::kMaxEntries && t.hour_column >= 0 &&
                      t.hour_column <= station::kReloadHourColumnMax &&
                      s.messages.incoming_count <= station::kMaxIncoming &&
                      s.messages.outgoing_count <= station::kMaxOutgoing &&
                      s.messages.traffic_cursor >= 0 &&
                      s.messages.traffic_cursor <= station::kTrafficLines;
  if (!within) std::abort();
}

// Reloads `text` into a fresh station whose own status line is `own`, and writes it again.
std::string Reloaded(std::string_view text, const common::Record80& own) {
  auto s = std::make_unique<station::StationState>();
  s->tables.latest[0] = own;
  station::ReloadBackupText(text, station::ReloadMode::kLoad, TablesOf(*s));
  CheckLimits(*s);
  return station::BackupText(s->tables, s->messages, s->maps.view);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // Append onto a station with a few entries already.
  auto s = std::make_unique<station::StationState>();
  s->tables.p_count = s->tables.latest_count = s->tables.all_count = 90;
  station::ReloadBackupText(input, station::ReloadMode::kAppend, TablesOf(*s));
  CheckLimits(*s);

  const common::Record80 own("N0DEMO    221830 >own status");
  // One round settles the numbers into their written form; from then on nothing changes.
  const std::string settled = Reloaded(Reloaded(input, own), own);
  if (Reloaded(settled, own) != settled) std::abort();
  return 0;
}
