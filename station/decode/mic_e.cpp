#include "station/decode/mic_e.h"

#include <array>

#include "common/basic_string.h"
#include "station/channel/fixed_digits.h"
#include "station/decode/decode_helpers.h"
#include "station/decode/report_table.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

constexpr std::array<std::string_view, 8> kStatusTexts = {
    "Off duty....", "Enroute.....", "In Service..", "Returning...",
    "Committed...", "Special.....", "PRIORITY....", "EMERGENCY !!"};

int Byte(std::string_view text, long col) {
  return static_cast<unsigned char>(common::CharAt(text, col));
}

// A byte read as the two-digit number v - 28; -1 outside 28-127.
int TwoDigitValue(int v) {
  return v >= 28 && v <= 127 ? v - 28 : -1;
}

// The two digits of a value 0-99 (every value TwoDigitValue gives).
std::array<char, 2> TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

std::string_view MicEStatusText(int code) {
  return code >= 0 && code < 8 ? kStatusTexts[static_cast<std::size_t>(code)] : "";
}

MicEResult DecodeMicE(std::string_view destination, std::string& line, long header_end,
                      std::string_view label, std::string_view own_time_stamp) {
  MicEResult result;
  if (destination.size() < 6) return result;
  std::array<char, 6> digits{};
  std::array<int, 6> flags{};
  for (std::size_t i = 0; i < 6; ++i) {
    const char c = destination[i];
    char d = c;
    if (c <= '9') {
      flags[i] = 1;
    } else {
      d = static_cast<char>(c - 32);
    }
    if (d < '0' || d > '9') return result;
    digits[i] = d;
  }

  const std::string_view info = common::MidFrom(line, header_end + 1);
  if (info.size() < 8) return result;
  std::array<int, 8> values{};  // values[k] for information positions 2..7
  for (long k = 2; k <= 7; ++k) {
    values[static_cast<std::size_t>(k)] = TwoDigitValue(Byte(info, k));
    if (values[static_cast<std::size_t>(k)] < 0) return result;
  }
  const int symbol_byte = Byte(info, 8);
  if (symbol_byte < 28 || symbol_byte > 127) return result;
  const bool has_telemetry = Byte(info, 9) == 29;
  if (has_telemetry && info.size() < 13) return result;

  const int code = 4 * flags[0] + 2 * flags[1] + flags[2];
  const std::array<char, 2> sp = TwoDigits(values[5]);
  const std::array<char, 2> dc = TwoDigits(values[6]);
  const std::array<char, 2> se = TwoDigits(values[7]);
  const std::string_view comment = common::MidFrom(info, has_telemetry ? 14 : 9);
  const std::string_view status = MicEStatusText(code);

  // The report is made in one text with room for all of it: latitude, longitude, symbol,
  // course and speed, then the comment and the status tag.
  std::string report;
  report.reserve(48 + label.size() + status.size() + comment.size());
  report.append(digits.data(), 4);
  report += '.';
  report.append(digits.data() + 4, 2);
  report += flags[3] == 1 ? 'S' : 'N';
  report += '/';
  report += flags[4] == 1 ? '0' : '1';
  channel::AppendZeroPadded(report, values[2], 2);
  channel::AppendZeroPadded(report, values[3], 2);
  report += '.';
  channel::AppendZeroPadded(report, values[4], 2);
  report += flags[5] == 1 ? 'E' : 'W';
  report += static_cast<char>(symbol_byte);
  report += dc[1];
  report.append(se.data(), 2);
  report += '/';
  report.append(sp.data(), 2);
  report += dc[0];
  const auto add_tag = [&] {
    report.append("/").append(label).append("/M");
    report += static_cast<char>('0' + code);  // 0-7
    report += '/';
    report.append(status);
  };

  // A report with a comment keeps its position: the comment follows the course and speed
  // after a blank, where the position step reads a report's comment from (column 53), so the
  // comment arrives whole in the beacon text.
  if (comment.empty()) {
    add_tag();
  } else {
    report.append(" ").append(comment);
    if (code >= 6) add_tag();
  }

  if (has_telemetry) {
    result.telemetry = "T#MIC";
    for (long k = 10; k <= 13; ++k) {
      result.telemetry += ',';
      channel::AppendZeroPadded(result.telemetry, Byte(info, k), 3);
    }
    result.telemetry += ",---";
  }
  std::string rebuilt;
  const std::string_view header = common::Left(line, header_end);
  rebuilt.reserve(header.size() + 1 + own_time_stamp.size() + report.size() + 24);
  rebuilt.append(header).append("@").append(own_time_stamp).append(report).append(24, ' ');
  line.swap(rebuilt);
  result.valid = true;
  result.message_code = code;
  result.status_text = std::string(MicEStatusText(code));
  return result;
}

// The Mic-E report: the line becomes a time-stamped report the position row stores. Its
// telemetry goes to the ALL list unless the newest line there is the same, and a PRIORITY or
// EMERGENCY code waits for the station's entry.
ReportOutcome MicEReport(PacketReport& r) {
  PacketHeader& h = r.header;
  DecodeState& st = r.ctx.state;
  Tables& t = r.ctx.tables;
  const MicEResult mic = DecodeMicE(common::Mid(h.line, h.source_end + 2, 6), h.line, h.header_end,
                                    st.label, r.ctx.clock.time_stamp);
  if (!mic.valid) return ReportOutcome::kPassOn;
  if (!mic.telemetry.empty()) {
    const bool same = t.all_count >= 1 && t.all_count <= kTableTop &&
                      t.all[static_cast<std::size_t>(t.all_count)].Mid(18, 25) == mic.telemetry;
    if (!same) AddAllLine(t, common::Record80(StationPrefix(r.ctx, h.sender) + mic.telemetry));
  }
  if (mic.Alarm()) st.mic_e_alarm = mic.message_code;
  return ReportOutcome::kDecodedPassOn;
}

}  // namespace station
