// Objects and items: a 9-character name and "*" (or "_" for a killed one) at information
// character 10, then a time-stamped position.
//
//   AB1CD>KOVA:LEADER   *092345z4903.50N/07201.75W>
//
// The object part rewrites the packet into the object's own report, which the rows after this
// one store; without it the packet ends here.
#include "station/decode/report_table.h"

namespace station {

ReportOutcome ObjectReport(PacketReport& r) {
  PacketHeader& h = r.header;
  const char mark = h.InfoAt(10);
  ObjectReports* objects = r.ctx.links.objects;
  if (objects == nullptr) return ReportOutcome::kNotDecoded;
  // A killed object is stored with the type of a killed report.
  if (mark == '_') h.line[static_cast<std::size_t>(h.header_end + 9)] = '-';
  objects->Rewrite(r.ctx, h);
  if (mark == '_' && r.ctx.state.is_object && r.ctx.tables.current_plist < 0) {
    r.ctx.state.label = "Kld:";
    return ReportOutcome::kDecoded;
  }
  return ReportOutcome::kDecodedPassOn;
}

}  // namespace station
