// Notices from other stations of the net:
//
//   !KOVA1<abcdefghijklmnopq                  a new table of the symbols SSIDs stand for
//   !KOVAM>xxxx077xxxx15xxxx101xxxx22         stop transmitting (77 x 101 = the check value,
//                                             hour 15 and day 22 of the notice)
//   Ping! anyone                              an alert, at most every 10 s
#include <cmath>
#include <string>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/decode/report_table.h"

namespace station {
namespace {

// The product of the two numbers a silence notice carries must equal this.
constexpr double kSilenceCheckValue = 7777;

}  // namespace

ReportOutcome SsidSymbolsReport(PacketReport& r) {
  const std::string_view info = r.header.Info();
  if (info.size() != 24) return ReportOutcome::kPassOn;
  r.ctx.tables.ssid_symbols = std::string(common::Mid(info, 8, 17));
  return ReportOutcome::kDecoded;
}

// A notice of the current hour is shown; it is obeyed when its numbers check and its day is
// today's. One that is not obeyed is decoded on as a beacon text.
ReportOutcome SilenceNoticeReport(PacketReport& r) {
  DecodeContext& ctx = r.ctx;
  const std::string_view info = r.header.Info();
  if (common::Mid(info, 19, 2) != common::Left(ctx.clock.time_text, 2)) {
    return ReportOutcome::kPassOn;
  }
  ctx.screen.ShowAt(12, 20, info, 0);
  const double product =
      common::ParseNumber(common::Mid(info, 12, 3)) * common::ParseNumber(common::Mid(info, 25, 3));
  if (product != kSilenceCheckValue ||
      common::Mid(info, 32, 2) != common::Mid(ctx.clock.date_text, 4, 2)) {
    return ReportOutcome::kPassOn;
  }
  ctx.state.silence_s = ctx.clock.seconds;
  ctx.tables.kept.netcon_station = ctx.tables.current_plist;
  OwnTransmitter* transmitter = ctx.links.transmitter;
  if (transmitter == nullptr) return ReportOutcome::kNotDecoded;
  transmitter->SilenceTransmitter();
  return ReportOutcome::kDecoded;
}

// A second ping within 10 s is no ping: it is decoded on as a beacon text.
ReportOutcome PingReport(PacketReport& r) {
  DecodeState& st = r.ctx.state;
  if (!(std::fabs(r.ctx.clock.seconds - st.last_ping_s) > 10)) return ReportOutcome::kPassOn;
  r.ctx.screen.Alert(5);
  st.last_ping_s = r.ctx.clock.seconds;
  return ReportOutcome::kDecoded;
}

}  // namespace station
