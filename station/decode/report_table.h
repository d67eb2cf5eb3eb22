// The report decoders of an accepted packet, as one ordered table. Each row names its report
// kind, how a packet of that kind is recognised, the shortest information field it reads, and
// its handler; the rows are tried in order (the order decides, e.g. a query is never taken
// for a position) until a handler ends the packet.
//
// A new report decoder is one file with its handler (declared below) and one row in
// report_table.cpp.
#pragma once

#include <span>
#include <string_view>

#include "station/decode/decode_context.h"

namespace station {

// What a handler made of the packet.
enum class ReportOutcome {
  kPassOn,            // not this kind after all, or nothing to count: the next rows look at it
  kDecoded,           // decoded; the packet ends here
  kDecodedPassOn,     // decoded, and the next rows look at it too
  kNotDecoded,        // the part that decodes this kind is missing; the packet ends here
  kNotDecodedPassOn,  // the part is missing; the next rows look at it
};

// How a row recognises its packets, before its handler looks closer.
struct Recognition {
  enum class Where {
    kAlways,
    kInfoStart,          // the information field starts with `text`
    kInfoStartAnyCase,   // ... in upper or lower case
    kInfoCharAt,         // information character `position` is one of `text`
    kDestinationPrefix,  // the destination starts with `text`
  };
  Where where = Where::kAlways;
  std::string_view text;
  long position = 0;

  bool Matches(const PacketHeader& header) const;
};

inline constexpr Recognition Always() {
  return {};
}
inline constexpr Recognition InfoStarts(std::string_view text) {
  return {Recognition::Where::kInfoStart, text, 0};
}
inline constexpr Recognition InfoStartsAnyCase(std::string_view text) {
  return {Recognition::Where::kInfoStartAnyCase, text, 0};
}
inline constexpr Recognition InfoCharAt(long position, std::string_view one_of) {
  return {Recognition::Where::kInfoCharAt, one_of, position};
}
inline constexpr Recognition DestinationPrefix(std::string_view text) {
  return {Recognition::Where::kDestinationPrefix, text, 0};
}

// One packet on its way through the table.
struct PacketReport {
  DecodeContext& ctx;
  PacketHeader& header;
  int latest_index = -1;  // the sender's LATEST entry, once the heard step has found it
};

using ReportHandler = ReportOutcome (*)(PacketReport& report);

struct ReportDecoder {
  std::string_view kind;
  Recognition recognised;
  long min_info_length = 0;  // a shorter information field never reaches the handler
  ReportHandler handler = nullptr;
};

// The table, in the order the rows are tried.
std::span<const ReportDecoder> ReportDecoders();

// Runs the rows over an accepted packet, counting each report kind a handler decoded or could
// not decode.
void DecodeReports(DecodeContext& ctx, PacketHeader& header);

// ---- The handlers, by file ----------------------------------------------------------------

// single_port_lines.cpp
ReportOutcome ArnavReport(PacketReport& report);
// mic_e.cpp
ReportOutcome MicEReport(PacketReport& report);
// queries.cpp
ReportOutcome QueryReport(PacketReport& report);
ReportOutcome WeatherQueryReport(PacketReport& report);
// station_notices.cpp
ReportOutcome SsidSymbolsReport(PacketReport& report);
ReportOutcome SilenceNoticeReport(PacketReport& report);
ReportOutcome PingReport(PacketReport& report);
// relayed_weather.cpp
ReportOutcome RelayedWeatherReport(PacketReport& report);
// heard.cpp
ReportOutcome HeardStep(PacketReport& report);
ReportOutcome IdentificationReport(PacketReport& report);
// message_report.cpp
ReportOutcome MessageReport(PacketReport& report);
// object_report.cpp
ReportOutcome ObjectReport(PacketReport& report);
// remote_nmea.cpp
ReportOutcome RemoteNmeaReport(PacketReport& report);
// position.cpp
ReportOutcome PositionReport(PacketReport& report);
// dx_cluster.cpp
ReportOutcome DxSpotReport(PacketReport& report);
// beacon.cpp
ReportOutcome BeaconReport(PacketReport& report);
ReportOutcome TelemetryPageReport(PacketReport& report);
// todays_forms.cpp
ReportOutcome TodaysFormsReport(PacketReport& report);
ReportOutcome TodaysRecordReport(PacketReport& report);
ReportOutcome CapabilitiesReport(PacketReport& report);
ReportOutcome NetworkWeatherReport(PacketReport& report);
ReportOutcome GridStatusReport(PacketReport& report);

}  // namespace station
