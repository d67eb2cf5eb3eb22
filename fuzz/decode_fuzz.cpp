// Received lines: any bytes through the intake, DoRcvPkt and the station update step without a
// fault, and the tables keep their shape. The first byte switches filters and modes; the rest
// is split into lines at CR and LF, so one input can fill tables and then hit them.
//
// A longer run for people: scripts/fuzz.sh long, or
//   build-fuzz/fuzz/fuzz_decode -max_total_time=3600 build-fuzz/corpus-decode fuzz/corpus/decode
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "station/decode/batch/batch_decode.h"
#include "station/tables/tables_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  station::DecodeStation s;
  // The decoder's own parts too: objects and compact beacons are rewritten from the air.
  s.Connect(s.DecoderOwnParts());
  s.SetTime(platform::DateTime{2026, 12, 22, 15, 30, 0});
  s.SetOwnStation("NOCALL");
  const std::uint8_t mode = data[0];
  s.settings.other_beacons = (mode & 1) == 0;
  s.settings.space_format = (mode & 2) != 0;
  s.settings.meteor_scatter = (mode & 4) != 0;
  s.settings.lan_mode = (mode & 8) != 0 ? 1 : 0;
  s.settings.single_port_mode = (mode & 16) != 0;
  s.settings.arnav = (mode & 16) != 0;
  s.settings.df_setup_unit =
      (mode & 16) != 0 ? station::df_unit::kSetupDfjr : station::df_unit::kNone;
  s.settings.tnc_type = (mode & 32) != 0 ? station::tnc_type::kAea : station::tnc_type::kTapr;
  s.settings.dx_mode = (mode & 64) != 0;
  s.settings.position_filter = (mode & 128) == 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (const auto& line : station::SplitLines(bytes)) s.Feed(line);

  const station::Tables& t = s.tables;
  if (t.p_count < 0 || t.p_count > station::kMaxEntries) std::abort();
  if (t.latest_count < 0 || t.latest_count > station::kMaxEntries) std::abort();
  if (t.all_count < 0 || t.all_count > station::kMaxEntries) std::abort();
  if (t.hour_column < 0 || t.hour_column > 23) std::abort();
  if (t.current_plist < -1 || t.current_plist > station::kMaxEntries) std::abort();
  // Nothing a packet says may overwrite the own station's callsign.
  if (t.plist[0].Mid(1, 9) != "NOCALL   ") std::abort();
  return 0;
}
