// DX mode: a packet may be a DX spot for the DX-cluster part to read.
#include "station/decode/report_table.h"

namespace station {

ReportOutcome DxSpotReport(PacketReport& r) {
  if (!r.ctx.settings.dx_mode) return ReportOutcome::kPassOn;
  DxCluster* dx = r.ctx.links.dx;
  if (dx == nullptr) return ReportOutcome::kNotDecodedPassOn;
  dx->Spot(r.ctx, r.header);
  return ReportOutcome::kDecodedPassOn;
}

}  // namespace station
