/*
 * Passes a DFjr bearing to StationDf with the decoder's work record, and answers ARNAV lines with
 * 0 and a warning shown once per object.
 */
#include "station/df/reader/dfjr_tnc_port.h"

namespace station {

long DfjrTncPortDevices::ConvertArnav(DecodeContext&, std::string&) {
  if (!arnav_noted_) {
    screen_.ShowStatusWarning("ARNAV position input is not built yet", 12);
    arnav_noted_ = true;
  }
  return 0;
}

void DfjrTncPortDevices::DfjrBearing(DecodeContext& ctx, std::string_view bearing, int,
                                     char quality, std::string_view) {
  df_.DfjrBearing(ctx.state.work_record, bearing, quality);
}

}  // namespace station
