// Weather-station data relayed as a packet, recognised by its lead and length:
//
//   #0123456789ABC                      14 characters ("*" instead of "#" too)
//   !!0000005A02E4...                   42 (46 and 48 with additions)
//   $ULTW0000000002D8...                49 (53 and 57 with additions)
#include "common/basic_string.h"
#include "station/decode/decode_helpers.h"
#include "station/decode/report_table.h"

namespace station {

ReportOutcome RelayedWeatherReport(PacketReport& r) {
  const PacketHeader& h = r.header;
  const std::string_view info = h.Info();
  long length = static_cast<long>(info.size());
  if (length == 46 || length == 48) length = 42;
  if (length == 53 || length == 57) length = 49;
  const char first = h.InfoAt(1) == '*' ? '#' : h.InfoAt(1);
  std::string_view text;
  if ((first == '#' && length == 14) || (StartsWith(info, "!!") && length == 42)) {
    text = common::MidFrom(h.line, h.header_end);
  } else if (StartsWith(info, "$ULT") && length == 49) {
    text = common::MidFrom(info, 3);
  } else {
    return ReportOutcome::kPassOn;
  }
  r.ctx.state.label = "WX:";
  RelayedWeather* weather = r.ctx.links.relayed_weather;
  if (weather == nullptr) return ReportOutcome::kNotDecoded;
  weather->Relayed(r.ctx, h, text);
  return ReportOutcome::kDecoded;
}

}  // namespace station
