// The heard step every packet passes that no earlier row ended: the Autospace watch for the
// space digipeater, the sender's LATEST entry (a new one for every sender but the kill of an
// object nobody listed), its path line and the hour's heard count. Then the identification
// beacon of a station already listed, which changes nothing.
#include <string>

#include "common/basic_string.h"
#include "station/decode/decode_helpers.h"
#include "station/decode/report_table.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

// The space digipeater is named in the unproto path after " VIA ", up to a "/"; hearing it
// marks the time.
void AutospaceCheck(DecodeContext& ctx, const PacketHeader& h) {
  const std::string& path = ctx.settings.unproto_path;
  const long slash = common::Instr(path, "/");
  const std::string_view digi =
      slash >= 7 ? common::Mid(path, 6, slash - 6) : common::MidFrom(path, 6);
  if (!digi.empty() && StartsWith(h.sender, digi)) ctx.state.space_heard_s = ctx.clock.seconds;
}

// The path line keeps its "*" once the station was heard direct.
void UpdateLatestAndPath(DecodeContext& ctx, const PacketHeader& h, int latest_index) {
  Tables& t = ctx.tables;
  if (latest_index < 0 || latest_index > kMaxEntries) return;
  if (!ctx.settings.dx_mode) {
    common::Record80& path = t.paths[static_cast<std::size_t>(latest_index)];
    const bool was_direct = path.At(1) == '*';
    path.PutField(2, 79, common::Left(h.line, h.header_end));
    path.PutChar(1, was_direct || h.HeardDirect() ? '*' : ' ');
  }
  if (latest_index > 0) CountHeard(t, latest_index, HourOf(ctx.clock));
}

}  // namespace

ReportOutcome HeardStep(PacketReport& r) {
  DecodeContext& ctx = r.ctx;
  const PacketHeader& h = r.header;
  if (ctx.settings.autospace) AutospaceCheck(ctx, h);
  int latest_index = FindLatest(ctx.tables, h.sender);
  if (latest_index >= 0 || h.InfoAt(10) != '_') {
    if (latest_index < 0) {
      latest_index = AddLatest(ctx.tables, h.sender, ctx.clock.received_time, ctx.state.label);
    }
    UpdateLatestAndPath(ctx, h, latest_index);
  }
  r.latest_index = latest_index;
  return ReportOutcome::kPassOn;
}

ReportOutcome IdentificationReport(PacketReport& r) {
  const int latest = r.latest_index;
  if (latest < 0 || EndsWithNew(r.ctx.tables.latest[static_cast<std::size_t>(latest)])) {
    return ReportOutcome::kPassOn;
  }
  r.ctx.state.label = "ID: ";
  return ReportOutcome::kDecoded;
}

}  // namespace station
