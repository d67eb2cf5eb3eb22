// A message to one station: a 9-character addressee (blank-padded, or with an SSID) and ":".
//
//   AB1CD>KOVA:KB2ABC   :hello{1
#include "common/basic_string.h"
#include "station/decode/decode_helpers.h"
#include "station/decode/report_table.h"

namespace station {

ReportOutcome MessageReport(PacketReport& r) {
  const std::string_view info = r.header.Info();
  const bool addressee =
      common::Mid(info, 7, 3) == "   " || common::Instr(common::Mid(info, 4, 4), "-") > 0;
  if (!addressee) return ReportOutcome::kPassOn;
  ViewMark(r.ctx, ViewMarker::kMessage);
  r.ctx.state.label = "Msg:";
  IncomingTraffic* traffic = r.ctx.links.traffic;
  if (traffic == nullptr) return ReportOutcome::kNotDecoded;
  r.ctx.state.label = traffic->Message(info, r.header.sender);
  return ReportOutcome::kDecoded;
}

}  // namespace station
