#include "station/decode/report_table.h"

#include <array>
#include <bit>
#include <cstdint>

#include "common/basic_string.h"
#include "station/decode/position.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

// Up to the heard step the rows look at the packet alone; from it on every packet that got
// that far is a heard station with its LATEST entry and path line.
constexpr std::array kReportDecoders = {
    ReportDecoder{"ARNAV", InfoCharAt(1, "\x02"), 1, ArnavReport},
    ReportDecoder{"Mic-E", InfoCharAt(1, "\x1c\x1d"), 1, MicEReport},
    ReportDecoder{"query", InfoStartsAnyCase("?KOVA?"), 6, QueryReport},
    ReportDecoder{"weather query", InfoStarts("?WX?"), 4, WeatherQueryReport},
    ReportDecoder{"SSID symbols", InfoStarts("!KOVA1<"), 24, SsidSymbolsReport},
    // The notice's hour is information characters 19-20.
    ReportDecoder{"silence notice", InfoStarts("!KOVAM>"), 20, SilenceNoticeReport},
    ReportDecoder{"ping", InfoStarts("Ping! "), 6, PingReport},
    ReportDecoder{"relayed weather", InfoCharAt(1, "#*!$"), 14, RelayedWeatherReport},
    // Today's forms become classic ones here; the row counts each form itself.
    ReportDecoder{"today's forms", Always(), 1, TodaysFormsReport},
    ReportDecoder{"heard", Always(), 0, HeardStep},
    ReportDecoder{"identification", DestinationPrefix("ID"), 0, IdentificationReport},
    ReportDecoder{"capabilities", InfoStarts("<"), 2, CapabilitiesReport},
    ReportDecoder{"weather (network)", InfoStarts("$ULTW"), 5, NetworkWeatherReport},
    ReportDecoder{"message", InfoCharAt(10, ":"), 10, MessageReport},
    ReportDecoder{"object", InfoCharAt(10, "*_"), 10, ObjectReport},
    ReportDecoder{"remote NMEA", InfoCharAt(1, "$"), 1, RemoteNmeaReport},
    ReportDecoder{"position", Always(), 0, PositionReport},
    ReportDecoder{"today's record marks", Always(), 0, TodaysRecordReport},
    ReportDecoder{"DX spot", Always(), 0, DxSpotReport},
    ReportDecoder{"beacon", Always(), 0, BeaconReport},
    ReportDecoder{"grid status", InfoStarts(">"), 5, GridStatusReport},
    ReportDecoder{"telemetry page", Always(), 0, TelemetryPageReport},
};

// Every row asks before its handler runs: the prefixes are a few characters, so they are
// compared in place, the first character before any other.
bool StartsWith(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (text[i] != prefix[i]) return false;
  }
  return true;
}

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool StartsWithAnyCase(std::string_view text, std::string_view upper_prefix) {
  if (upper_prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < upper_prefix.size(); ++i) {
    if (UpperAscii(text[i]) != upper_prefix[i]) return false;
  }
  return true;
}

bool OneOf(char c, std::string_view set) {
  for (const char s : set) {
    if (c == s) return true;
  }
  return false;
}

// Whether a row could recognise a packet whose information field starts with `first` ('\0'
// for an empty field): false only where Matches is false for every such packet.
bool MayMatchFirst(const Recognition& r, char first) {
  using Where = Recognition::Where;
  switch (r.where) {
    case Where::kInfoStart:
      return r.text.empty() || r.text[0] == first;
    case Where::kInfoStartAnyCase:
      return r.text.empty() || UpperAscii(first) == r.text[0];
    case Where::kInfoCharAt:
      return r.position != 1 || (first != '\0' && OneOf(first, r.text));
    case Where::kAlways:
    case Where::kDestinationPrefix:
      break;
  }
  return true;
}

// For each first information character, one bit for each row that may recognise it: most
// rows look at that character first, so most are passed over without asking them.
using RowBits = std::uint32_t;
static_assert(kReportDecoders.size() <= 32);
const std::array<RowBits, 256>& RowsForFirst() {
  static const std::array<RowBits, 256> rows = [] {
    std::array<RowBits, 256> bits{};
    for (std::size_t c = 0; c < bits.size(); ++c) {
      for (std::size_t r = 0; r < kReportDecoders.size(); ++r) {
        if (MayMatchFirst(kReportDecoders[r].recognised, static_cast<char>(c))) {
          bits[c] |= RowBits{1} << r;
        }
      }
    }
    return bits;
  }();
  return rows;
}

}  // namespace

bool Recognition::Matches(const PacketHeader& h) const {
  switch (where) {
    case Where::kAlways:
      return true;
    case Where::kInfoStart:
      return StartsWith(h.Info(), text);
    case Where::kInfoStartAnyCase:
      return StartsWithAnyCase(h.Info(), text);
    case Where::kInfoCharAt: {
      const char c = h.InfoAt(position);
      return c != '\0' && OneOf(c, text);
    }
    case Where::kDestinationPrefix:
      return StartsWith(h.destination, text);
  }
  return false;
}

std::span<const ReportDecoder> ReportDecoders() {
  return kReportDecoders;
}

namespace {

// The map entry of a kind, made when the kind is first counted.
auto& CountEntry(DecodeState& state, std::string_view kind) {
  auto found = state.report_counts.find(kind);
  if (found == state.report_counts.end()) {
    found = state.report_counts.emplace(std::string(kind), ReportCount{}).first;
  }
  return *found;
}

void Count(ReportCount& count, bool decoded) {
  ++(decoded ? count.decoded : count.not_decoded);
}

// A row's kind is the row's for good: its entry is found once and kept by the row's number.
void CountRow(DecodeContext& ctx, std::size_t row, bool decoded) {
  ReportCount*& count = ctx.state.report_count_cache.table_rows[row];
  if (count == nullptr) count = &CountEntry(ctx.state, kReportDecoders[row].kind).second;
  Count(*count, decoded);
}

// Whether a row recognises the packet (the rows taking every packet need no call).
bool RowTakes(const ReportDecoder& row, const PacketHeader& header, long info_length) {
  if (info_length < row.min_info_length) return false;
  return row.recognised.where == Recognition::Where::kAlways || row.recognised.Matches(header);
}

}  // namespace

void CountReport(DecodeContext& ctx, std::string_view kind, bool decoded) {
  // Kinds are nearly always the same few constant texts: the slot follows from where the text
  // lies, and the compare keeps any other text from counting as the one remembered.
  const auto where = reinterpret_cast<std::uintptr_t>(kind.data());
  auto& slot = ctx.state.report_count_cache.slots[((where >> 3) ^ kind.size()) % 32];
  if (slot.kind == nullptr || std::string_view(*slot.kind) != kind) {
    auto& entry = CountEntry(ctx.state, kind);
    slot = {&entry.first, &entry.second};
  }
  Count(*slot.count, decoded);
}

void DecodeReports(DecodeContext& ctx, PacketHeader& header) {
  FindStationFromPacket(ctx.tables, header.sender, IsOwnPacket(ctx.tables, header));
  PacketReport report{ctx, header};
  const std::array<RowBits, 256>& rows_for_first = RowsForFirst();
  // Only a handler changes the field: its first character and its length are read again after
  // each handler that passes the packet on (it may have rewritten the field), and the rows that
  // cannot take that character are stepped over at once.
  auto first = static_cast<unsigned char>(header.InfoAt(1));
  long info_length = header.InfoLength();
  for (std::size_t r = 0; r < kReportDecoders.size(); ++r) {
    const RowBits left = rows_for_first[first] >> r;
    if (left == 0) return;
    r += static_cast<std::size_t>(std::countr_zero(left));
    const ReportDecoder& row = kReportDecoders[r];
    if (!RowTakes(row, header, info_length)) continue;
    const ReportOutcome outcome = row.handler(report);
    first = static_cast<unsigned char>(header.InfoAt(1));
    info_length = header.InfoLength();
    switch (outcome) {
      case ReportOutcome::kPassOn:
        break;
      case ReportOutcome::kDecoded:
        CountRow(ctx, r, true);
        return;
      case ReportOutcome::kDecodedPassOn:
        CountRow(ctx, r, true);
        break;
      case ReportOutcome::kNotDecoded:
        CountRow(ctx, r, false);
        return;
      case ReportOutcome::kNotDecodedPassOn:
        CountRow(ctx, r, false);
        break;
    }
  }
}

}  // namespace station
