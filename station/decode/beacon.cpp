// Beacon texts: what a station sends besides its position (or a position report whose
// comment changed while its LATEST entry still says "NEW"). A new text goes to the sender's
// LATEST entry and, with the Other/BCNS filter, to the ALL list with an alert; a text heard
// before only refreshes the entry's time.
//
//   AB1CD>KOVA:Monitoring 146.52   ->  LATEST "AB1CD     221530 Monitoring 146.52", "New:"
#include <string>

#include "common/basic_string.h"
#include "station/decode/decode_helpers.h"
#include "station/decode/report_table.h"
#include "station/tables/station_tables.h"

namespace station {

void AnnounceAllLine(DecodeContext& ctx, const common::Record80& entry) {
  if (!ctx.settings.cw_identification) return;
  ShowMonitor(ctx, 6, entry.View());
  HandTo(ctx, report_kind::kMorse, ctx.links.morse, [&](MorseSender& morse) {
    morse.Announce("de " + std::string(entry.Mid(1, 9)) +
                   std::string(common::TrimRight(entry.From(25))));
  });
}

namespace {

void BeaconStep(DecodeContext& ctx, const PacketHeader& h, int latest_index) {
  Tables& t = ctx.tables;
  DecodeState& st = ctx.state;
  const Settings& s = ctx.settings;
  common::Record80& entry = t.latest[static_cast<std::size_t>(latest_index)];
  const long n = h.InfoLength();
  const bool unchanged = common::Right(st.beacon_text, n) == common::Right(entry.Trimmed(), n);
  st.label = "BCN:";
  entry = StationRecord(ctx, h.sender, st.beacon_text);
  if (unchanged) return;
  if (!s.dx_mode) {
    if (s.other_beacons) {
      AddAllLine(t, entry);
      AnnounceAllLine(ctx, entry);
    }
    if (s.space_format || s.meteor_scatter) AddAllLine(t, common::Record80(h.line));
    st.label = "New:";
    ctx.screen.Alert(6);
  }
  HandTo(ctx, "LATEST page", ctx.links.pages,
         [&](StationPages& pages) { pages.LatestEntryChanged(ctx, latest_index); });
}

}  // namespace

ReportOutcome BeaconReport(PacketReport& r) {
  const DecodeState& st = r.ctx.state;
  if (r.latest_index < 1 || r.latest_index > kMaxEntries || !st.beacon_candidate || st.is_object) {
    return ReportOutcome::kPassOn;
  }
  BeaconStep(r.ctx, r.header, r.latest_index);
  return ReportOutcome::kDecodedPassOn;
}

// A telemetry line ("T#") that reached the ALL list while the telemetry page is shown.
ReportOutcome TelemetryPageReport(PacketReport& r) {
  const Tables& t = r.ctx.tables;
  const bool telemetry_line = t.all_count >= 1 && t.all_count <= kTableTop &&
                              t.all[static_cast<std::size_t>(t.all_count)].Mid(18, 2) == "T#";
  if (!telemetry_line || !TelemetryPageShown(r.ctx.screen_state)) return ReportOutcome::kPassOn;
  TelemetryPageRefresh* page = r.ctx.links.telemetry_page;
  if (page == nullptr) return ReportOutcome::kNotDecoded;
  page->TelemetryLineArrived();
  return ReportOutcome::kDecoded;
}

}  // namespace station
