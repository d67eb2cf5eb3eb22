// Queries heard on the channel: "?KOVA?" to every station, "?WX?" to weather stations.
#include "station/decode/decode_helpers.h"
#include "station/decode/report_table.h"

namespace station {

ReportOutcome QueryReport(PacketReport& r) {
  ViewMark(r.ctx, ViewMarker::kQuery);
  QueryReplies* replies = r.ctx.links.queries;
  if (replies == nullptr) return ReportOutcome::kNotDecoded;
  replies->QueryHeard(r.ctx, r.header);
  return ReportOutcome::kDecoded;
}

// Only a weather station (own symbol "_") answers; to any other the packet is no query.
ReportOutcome WeatherQueryReport(PacketReport& r) {
  if (r.ctx.tables.plist[0].At(44) != '_') return ReportOutcome::kPassOn;
  OwnTransmitter* transmitter = r.ctx.links.transmitter;
  if (transmitter == nullptr) return ReportOutcome::kNotDecoded;
  transmitter->AnswerWeatherQuery();
  return ReportOutcome::kDecoded;
}

}  // namespace station
