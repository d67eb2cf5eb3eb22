// An NMEA sentence another station sends as its information field (a GPS on the TNC):
//
//   AB1CD>GPS:$GPRMC,153000,A,4903.50,N,07201.75,W,000.0,000.0,221226,,*1A
#include "station/decode/decode_helpers.h"
#include "station/decode/report_table.h"

namespace station {

ReportOutcome RemoteNmeaReport(PacketReport& r) {
  ViewMark(r.ctx, ViewMarker::kNmea);
  GpsSentences* gps = r.ctx.links.gps;
  if (gps == nullptr) return ReportOutcome::kNotDecoded;
  gps->RemoteSentence(r.ctx, r.header);
  return ReportOutcome::kDecoded;
}

}  // namespace station
