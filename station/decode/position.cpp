#include "station/decode/position.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "common/basic_string.h"
#include "station/decode/decode_helpers.h"
#include "station/decode/grid_square.h"
#include "station/decode/report_table.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

using common::CharAt;
using common::Record80;

bool OneOf(char c, std::string_view set) {
  return c != '\0' && set.find(c) != std::string_view::npos;
}

// Whether the last `length` characters of `text` are those of `first` followed by `second`
// (both cut to their last `length` when shorter), without joining the two.
bool SameTail(std::string_view text, std::string_view first, std::string_view second, long length) {
  const std::size_t want = length <= 0 ? 0 : static_cast<std::size_t>(length);
  const std::size_t n = std::min(want, first.size() + second.size());
  const std::string_view tail = common::Right(text, static_cast<long>(n));
  if (tail.size() != n) return false;
  const std::size_t from_second = std::min(n, second.size());
  const std::size_t from_first = n - from_second;
  return tail.substr(0, from_first) == first.substr(first.size() - from_first) &&
         tail.substr(from_first) == second.substr(second.size() - from_second);
}

int FindSender(DecodeContext& ctx, const PacketHeader& h) {
  return FindStationFromPacket(ctx.tables, h.sender,
                               !ctx.state.is_object && IsOwnPacket(ctx.tables, h));
}

// The position store shared by the position forms, the grid squares and Mic-E.
PositionOutcome PositionStore(DecodeContext& ctx, const PacketHeader& h, int latest_index,
                              char type, std::string_view time_text, std::string_view comment,
                              long offset, bool weather_alarm, const Record80& work) {
  Tables& t = ctx.tables;
  DecodeState& st = ctx.state;
  st.beacon_candidate = false;
  int index = FindSender(ctx, h);
  if (type == '-' && index < 0) {
    st.label = "Kll:";
    return PositionOutcome::kKilledUnknown;
  }
  st.store_request = true;
  st.label = "Pos:";
  const long length = std::max(0L, static_cast<long>(h.line.size()) - h.header_end - offset + 1);
  st.work_record = work;
  if (index < 0) {
    index = AddStation(t, h.sender, ctx.clock.received_time, st.label);
    // The first report replaces the placeholder record whole: merged the usual way, a short
    // comment would keep the placeholder's "/000/000" after it ("hello00").
    st.work_record.PutChar(10, '%');
  }
  t.current_plist = index;
  if (weather_alarm) t.kept.weather_alarm_station = index;
  if (index == t.kept.weather_display_station) {
    HandTo(ctx, "weather status", ctx.links.weather_status,
           [&](WeatherStatusDisplay& display) { display.WeatherStationUpdated(ctx, index); });
  }
  if (latest_index > 0 && latest_index <= kMaxEntries && !st.is_object) {
    Record80& entry = t.latest[static_cast<std::size_t>(latest_index)];
    if (EndsWithNew(entry)) {
      st.beacon_text.assign(time_text);
      st.beacon_text.append(comment);
      st.beacon_candidate = true;
    }
    if (SameTail(entry.Trimmed(), time_text, comment, length)) {
      entry.PutField(11, 6, ctx.clock.received_time);
    }
  }
  // A Mic-E PRIORITY or EMERGENCY report: the station now has an entry to carry the flag.
  if (st.mic_e_alarm != 0 && index >= 0) {
    t.plist[static_cast<std::size_t>(index)].PutChar(10, 'A');
    t.kept.alarm_station = index;
  }
  st.mic_e_alarm = 0;
  return PositionOutcome::kStored;
}

PositionOutcome GridForms(DecodeContext& ctx, const PacketHeader& h, int latest_index) {
  const Settings& s = ctx.settings;
  const char type = h.InfoAt(1);
  const bool modes = s.space_format || s.meteor_scatter;
  if (!OneOf(type, "[@]") && !modes) return PositionOutcome::kNotPosition;
  long grid_start = h.header_end;
  long z = 0;
  if (h.InfoAt(8) == ']') {
    z = 9;
  } else if (h.InfoAt(6) == ']') {
    z = 7;
  }
  const bool bracketed_status = type == ']' && h.InfoAt(3) == '[';
  if (bracketed_status || modes) {
    z = 1;
    grid_start = h.source_end;
  }
  if (z == 0) return PositionOutcome::kNotPosition;
  std::function<void(std::string_view)> morse;
  if (s.cw_identification) {
    morse = [&ctx](std::string_view locator) {
      HandTo(ctx, report_kind::kMorse, ctx.links.morse,
             [&](MorseSender& sender) { sender.Announce(locator); });
    };
  }
  GridSquareResult grid = ParseGdSq(h.line, grid_start, h.sender, morse);
  if (type == ']') grid.symbol_and_comment = std::string(common::MidFrom(h.Info(), 2));
  if (grid.position.empty()) return PositionOutcome::kNotPosition;
  Record80 work(StationPrefix(ctx, h.sender) +
                common::PadRight(common::Mid(h.line, grid_start + 1, 8), 8) + grid.position +
                grid.symbol_and_comment);
  if (bracketed_status) work.PutChar(44, h.InfoAt(2));
  return PositionStore(ctx, h, latest_index, type, "", common::MidFrom(h.line, grid_start + z), z,
                       false, work);
}

}  // namespace

bool IsOwnPacket(const Tables& tables, const PacketHeader& header) {
  // The sender cut or padded to nine columns, compared without making that text.
  const std::string_view own = tables.plist[0].View().substr(0, 9);
  const std::string_view sender = std::string_view(header.sender).substr(0, 9);
  // The header parser pads every sender to nine: then it is one compare of nine bytes, which
  // the compiler makes in place.
  if (sender.size() == 9 && own.size() == 9) return std::memcmp(own.data(), sender.data(), 9) == 0;
  return own.substr(0, sender.size()) == sender &&
         own.find_first_not_of(' ', sender.size()) == std::string_view::npos;
}

PositionOutcome PositionStep(DecodeContext& ctx, const PacketHeader& h, int latest_index) {
  const std::string& line = h.line;
  const long bang = common::Instr(line, "!", 7);
  const bool fixed = bang > 0 && CharAt(line, bang + 5) == '.';
  const long start = fixed ? bang : h.header_end + 1;
  const long t = fixed ? bang - 7 : start;
  const bool shape =
      OneOf(CharAt(line, t + 7), "/z!h") && OneOf(CharAt(line, t + 16), "/\\") &&
      OneOf(static_cast<char>(std::toupper(static_cast<unsigned char>(CharAt(line, t + 25)))),
            "WE");
  if (!shape) return GridForms(ctx, h, latest_index);
  const char type = CharAt(line, start);
  if (!fixed && !OneOf(type, "@MWX*-/")) return PositionOutcome::kNeither;

  const std::string_view type_text =
      fixed ? std::string_view("!******/") : std::string_view(&type, 1);
  Record80 work = StationRecord(ctx, h.sender, type_text);
  work.Put(18 + static_cast<long>(type_text.size()), common::MidFrom(line, start + 1));
  long offset = fixed ? 21 : 28;
  if (work.At(48) == '/') offset += 8;
  const std::string_view comment = common::MidFrom(line, start - 1 + offset);
  const std::string_view time_text = fixed ? std::string_view() : common::Mid(line, start, 8);

  bool weather_alarm = false;
  const char symbol = work.At(44);
  if (symbol == '_' || symbol == 'W') {
    Tables& tables = ctx.tables;
    const int index = FindSender(ctx, h);
    if (index <= 0 || work.Mid(52, 2) == "/T") {
      HandTo(ctx, "weather alarm", ctx.links.weather, [&](WeatherReports& weather) {
        const std::string report =
            std::string(16, ' ') +
            std::string(common::MidFrom(line, fixed ? bang - 1 : h.header_end));
        weather_alarm = weather.AlarmRaised(ctx, report);
      });
    } else if (work.Mid(45, 6) == "WIDE-R") {
      tables.plist[static_cast<std::size_t>(index)].PutChar(80, 'w');
      // Position and symbol only: the stored weather fields after the symbol stay.
      work = Record80(work.Mid(1, 44));
    }
  }
  return PositionStore(ctx, h, latest_index, fixed ? '!' : type, time_text, comment, offset,
                       weather_alarm, work);
}

// Every packet that got this far may be a position report; one that is not stays a beacon
// candidate for the rows after.
ReportOutcome PositionReport(PacketReport& r) {
  DecodeState& st = r.ctx.state;
  st.label = "KOV:";
  st.beacon_candidate = true;
  st.beacon_text.assign(r.header.Info());
  return PositionStep(r.ctx, r.header, r.latest_index) == PositionOutcome::kStored
             ? ReportOutcome::kDecodedPassOn
             : ReportOutcome::kPassOn;
}

}  // namespace station
