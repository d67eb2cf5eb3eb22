/*
 * Turns telemetry text lines into the rows of a table without drawing anything. ReadDefinitions
 * first collects the four definition lists as raw text; TelemetryPageRows then cuts names, units,
 * equations and bit senses out of them through ListField each time a row is built. Headings and
 * data rows share the same column widths, so a change to one has to be matched in the other.
 */
#include "station/telemetry/telemetry_page.h"

#include <algorithm>
#include <array>

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station {
namespace {

// Both sets add up to 35, which with the 9 columns of serial and time gives 79. kRule has its gaps
// at these same widths.
constexpr std::array<std::size_t, 5> kAnalogWidths = {9, 8, 6, 6, 6};
constexpr std::array<std::size_t, 8> kBinaryWidths = {5, 5, 5, 4, 4, 4, 4, 4};
constexpr std::string_view kRule =
    "--- ---- -------- ------- ----- ----- ----- ---- ---- ---- --- --- --- --- ---";
constexpr int kFirstLineRow = 7;

// Cut or padded to its width.
std::string Fit(std::string_view text, std::size_t width) {
  return common::PadRight(common::Left(text, static_cast<long>(width)), width);
}

void TakeDefinition(TelemetryDefinitions& defs, std::string_view keyword, std::string_view list) {
  if (keyword == "PARM") defs.parm = list;
  if (keyword == "UNIT") defs.unit = list;
  if (keyword == "EQNS") defs.eqns = list;
  if (keyword == "BITS") defs.bits = list;
}

// The 13 names or units in their columns.
std::string ChannelHeads(std::string_view list) {
  std::string out;
  for (int n = 0; n < 5; ++n) out += Fit(ListField(list, n), kAnalogWidths[n]);
  for (int n = 0; n < 8; ++n) out += Fit(ListField(list, 5 + n), kBinaryWidths[n]);
  return out;
}

bool IsTelemetryLine(const common::Record80& line) {
  return line.Mid(18, 2) == "T#" && line.At(23) == ',';
}

std::string TelemetryRow(const common::Record80& line, const TelemetryDefinitions& defs) {
  // Columns 11-12 hold the day and are left out: 221530 shows as 1530.
  std::string out = std::string(line.Mid(20, 3)) + " " + std::string(line.Mid(13, 4));
  for (int n = 0; n < 5; ++n) {
    // Readings are three characters and a comma, so they start at 24, 28, 32, 36 and 40, and the
    // bits at 44.
    const double v = common::ParseNumber(line.Mid(24 + 4 * n, 3));
    const double a = common::ParseNumber(ListField(defs.eqns, 3 * n));
    const double b = common::ParseNumber(ListField(defs.eqns, 3 * n + 1));
    const double c = common::ParseNumber(ListField(defs.eqns, 3 * n + 2));
    out += Fit(" " + common::FormatListItem(a * v * v + b * v + c), kAnalogWidths[n]);
  }
  // Brings the row from offset 43 to 44, where the bit names start in the heading.
  out += " ";
  for (int n = 0; n < 8; ++n) {
    // A bit shows its name when it equals its sense character, so a sense of 0 names a bit that is
    // 0. With senses 10110000, the bits 01101001 name the 3rd, 6th and 7th.
    const bool set = line.At(44 + n) == common::CharAt(defs.bits, n + 1);
    out += Fit(set ? ListField(defs.parm, 5 + n) : "...", kBinaryWidths[n]);
  }
  return out;
}

}  // namespace

TelemetryDefinitions ReadDefinitions(const MessageState& m) {
  TelemetryDefinitions defs;
  for (int i = 1; i <= kTrafficLines; ++i) {
    const common::Record80& line = m.traffic[static_cast<std::size_t>(i)];
    TakeDefinition(defs, line.Mid(13, 4), common::TrimRight(line.From(18)));
  }
  for (int i = 1; i <= std::min(m.outgoing_count, kMaxOutgoing); ++i) {
    const std::string& text = m.outgoing[static_cast<std::size_t>(i)].text;
    TakeDefinition(defs, common::Mid(text, 14, 4), common::TrimRight(common::MidFrom(text, 19)));
  }
  // The BITS message's number.
  if (defs.bits.size() >= 2 && defs.bits[defs.bits.size() - 2] == '{')
    defs.bits.resize(defs.bits.size() - 2);
  // Only bits is cut here, because the page title is taken straight from it; the other lists are
  // read through ListField, which drops the number itself.
  return defs;
}

std::string ListField(std::string_view list, int n) {
  const long brace = common::Instr(common::Right(list, 3), "{");
  if (brace > 0 && list.size() >= 2) list = list.substr(0, list.size() - 2);
  std::size_t start = 0;
  for (int i = 0; i < n; ++i) {
    const std::size_t comma = list.find(',', start);
    if (comma == std::string_view::npos) break;  // too short: the last field again
    start = comma + 1;
  }
  const std::size_t end = list.find(',', start);
  return std::string(list.substr(start, end == std::string_view::npos ? end : end - start));
}

std::vector<PageRow> TelemetryPageRows(const Tables& tables, const TelemetryDefinitions& defs,
                                       int text_rows) {
  std::vector<PageRow> rows;
  // Eight senses and a comma fill the first 9 characters, so the title starts at 10.
  rows.push_back({2, 3, " KOVA TELEMETRY FOR " + std::string(common::MidFrom(defs.bits, 10))});
  rows.push_back({4, 1, "SER TIME " + ChannelHeads(defs.parm)});
  rows.push_back({5, 1, std::string(9, ' ') + ChannelHeads(defs.unit)});
  rows.push_back({6, 1, std::string(kRule)});
  // Each line takes two rows; the bottom two rows stay for the status and monitor rows.
  const int fit = std::clamp((text_rows - 2 - kFirstLineRow + 1) / 2, 0, kTelemetryLines);
  // 25 text rows give (25 - 2 - 7 + 1) / 2 = 8 lines, on rows 7 to 21. The clamp turns a negative
  // result on a very small screen into 0.
  int shown = 0;
  // Newer lines have higher indices, so the walk goes down; lines that are not telemetry use up no
  // row.
  for (int i = std::min(tables.all_count, kMaxEntries); i >= 1 && shown < fit; --i) {
    const common::Record80& line = tables.all[static_cast<std::size_t>(i)];
    if (!IsTelemetryLine(line)) continue;
    rows.push_back({kFirstLineRow + 2 * shown, 1, TelemetryRow(line, defs)});
    ++shown;
  }
  return rows;
}

}  // namespace station
