// Today's report forms: the information field is rewritten into the classic form the rows after
// this one decode (station/channel), and what the classic form has no column for is put into
// the stored record afterwards: the table or overlay character (column 34) and the number of
// blanked digits (column 17, which the precision check reads). Forms that are only recognised
// get their own label.
//
//   AB1CD-9>APDW16,TCPIP*,qAC,T2CAEAST:=4903.5 ND07201.7 W&   -> "!4903.55N\07201.75W&",
//   stored with "D" in column 34 and "1" in column 17
#include <string>

#include "common/basic_string.h"
#include "station/channel/info_forms.h"
#include "station/channel/third_party.h"
#include "station/decode/decode_helpers.h"
#include "station/decode/report_table.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

using channel::InfoRewrite;

void CountParts(DecodeContext& ctx, const InfoRewrite& r) {
  if (r.compressed) CountReport(ctx, channel::form::kCompressed, true);
  if (r.marks.table != '\0' && r.marks.table != '\\') {
    CountReport(ctx, channel::form::kOverlay, true);
  }
  if (r.marks.ambiguity > 0) CountReport(ctx, channel::form::kAmbiguity, true);
  if (r.extras.precision) CountReport(ctx, channel::form::kPrecision, true);
  if (!r.extras.telemetry.empty()) CountReport(ctx, channel::form::kTelemetry, true);
}

// A telemetry line goes to the ALL list unless the newest line there is the same.
void AddTelemetryLine(DecodeContext& ctx, const PacketHeader& h, const std::string& line) {
  Tables& t = ctx.tables;
  const bool same = t.all_count >= 1 && t.all_count <= kTableTop &&
                    common::TrimRight(t.all[static_cast<std::size_t>(t.all_count)].From(18)) ==
                        common::TrimRight(line);
  if (!same) AddAllLine(t, common::Record80(StationPrefix(ctx, h.sender) + line));
}

// A Maidenhead locator of 4 or 6 characters at `at` (0-based).
bool LocatorAt(std::string_view text, std::size_t at, std::size_t length) {
  if (text.size() < at + length) return false;
  const auto in = [](char c, char lo, char hi) { return c >= lo && c <= hi; };
  const std::string_view l = text.substr(at, length);
  if (!in(l[0], 'A', 'R') || !in(l[1], 'A', 'R') || !in(l[2], '0', '9') || !in(l[3], '0', '9')) {
    return false;
  }
  return length == 4 || (in(l[4] | 0x20, 'a', 'x') && in(l[5] | 0x20, 'a', 'x'));
}

}  // namespace

bool ThirdPartyLine(DecodeContext& ctx, std::string& line) {
  if (!channel::UnwrapThirdParty(line)) return false;
  CountReport(ctx, "third-party", true);
  return true;
}

ReportOutcome TodaysFormsReport(PacketReport& r) {
  PacketHeader& h = r.header;
  DecodeContext& ctx = r.ctx;
  const InfoRewrite rewrite = channel::RewriteInfo(common::Mid(h.line, h.source_end + 2, 6),
                                                   h.Info(), ctx.clock.time_stamp);
  if (rewrite.kind.empty()) return ReportOutcome::kPassOn;
  CountReport(ctx, rewrite.kind, rewrite.Rewritten());
  if (!rewrite.Rewritten()) return ReportOutcome::kPassOn;
  CountParts(ctx, rewrite);
  h.line.resize(static_cast<std::size_t>(h.header_end));
  h.line += rewrite.info;
  ctx.state.todays_marks.table = rewrite.marks.table;
  ctx.state.todays_marks.ambiguity = rewrite.marks.ambiguity;
  if (!rewrite.extras.telemetry.empty()) AddTelemetryLine(ctx, h, rewrite.extras.telemetry);
  if (rewrite.mic_e.valid && rewrite.mic_e.Alarm()) {
    ctx.state.mic_e_alarm = rewrite.mic_e.message_code;
  }
  return ReportOutcome::kPassOn;
}

ReportOutcome TodaysRecordReport(PacketReport& r) {
  DecodeState& st = r.ctx.state;
  if (!st.store_request) return ReportOutcome::kPassOn;
  if (st.todays_marks.table != '\0') st.work_record.PutChar(34, st.todays_marks.table);
  if (st.todays_marks.ambiguity > 0) {
    st.work_record.PutChar(17, static_cast<char>('0' + st.todays_marks.ambiguity));
  }
  return ReportOutcome::kPassOn;
}

// "<IGATE,MSG_CNT=..." and the like: what a station can do, not a text to announce.
ReportOutcome CapabilitiesReport(PacketReport& r) {
  r.ctx.state.label = "Cap:";
  return ReportOutcome::kDecoded;
}

// "$ULTW" weather data in the layouts the relayed-weather row does not take.
ReportOutcome NetworkWeatherReport(PacketReport& r) {
  r.ctx.state.label = "ULT:";
  return ReportOutcome::kDecoded;
}

// A status report that starts with a grid locator (">IO91SX/-Monitoring") is stored as any
// status text, and labelled for what it is.
ReportOutcome GridStatusReport(PacketReport& r) {
  const std::string_view info = r.header.Info();
  if (!LocatorAt(info, 1, 6) && !LocatorAt(info, 1, 4)) return ReportOutcome::kPassOn;
  DecodeState& st = r.ctx.state;
  if (st.label != "New:" && st.label != "BCN:") return ReportOutcome::kPassOn;
  st.label = "Grd:";
  return ReportOutcome::kDecodedPassOn;
}

}  // namespace station
