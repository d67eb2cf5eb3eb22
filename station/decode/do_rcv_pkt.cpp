#include "station/decode/do_rcv_pkt.h"

#include <cstdio>
#include <string>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/decode/decode_helpers.h"
#include "station/decode/report_table.h"

namespace station {
namespace {

// Today's internet paths make long lines; the decoders read only the columns they need.
constexpr long kLongestLine = 512;

bool HasControlChars(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < ' ') return true;
  }
  return false;
}

void RemovePortPrefix(std::string& line) {
  if (line.size() >= 3 && line[0] == 'p' && (line[1] == '1' || line[1] == '2') && line[2] == ' ') {
    line.erase(0, 3);
  }
}

// Leading junk: lower case letters, control characters, punctuation.
void RemoveLeadingJunk(std::string& line) {
  // At most (length - 1) characters go, counted first and erased at once: a long line of junk
  // costs its length, not its length squared.
  std::size_t junk = 0;
  while (junk + 1 < line.size()) {
    const char c = line[junk];
    if (c == '$' || c == '%' || (c >= '0' && c <= '9') || (c >= '@' && c <= 'Z')) break;
    ++junk;
  }
  line.erase(0, junk);
}

// Whether `text` holds `what` from column `col` (1-based) on; asked of every line, so compared
// in place.
bool HasAt(std::string_view text, std::size_t col, std::string_view what) {
  return text.size() >= col - 1 + what.size() && text.substr(col - 1, what.size()) == what;
}

// A DX-cluster listing line. Only the cluster knows one for sure: without it the line is
// counted and decoded on as whatever else it is.
bool DxListing(DecodeContext& ctx, std::string_view line) {
  constexpr std::string_view kKind = "DX listing";
  if (!HasAt(line, 46, "Z ")) return false;
  if (ctx.links.dx == nullptr) {
    CountReport(ctx, kKind, false);
    return false;
  }
  if (!ctx.links.dx->TakeListing(ctx, line)) return false;
  CountReport(ctx, kKind, true);
  return true;
}

// The second line of an NMEA pair ("VTG,") the parser waits for. Without the GPS part nobody
// waits: the line is counted and decoded on.
bool NmeaSecondLine(DecodeContext& ctx, std::string_view line) {
  constexpr std::string_view kKind = "NMEA second line";
  if (!HasAt(line, 4, "VTG,")) return false;
  if (ctx.links.gps == nullptr) {
    CountReport(ctx, kKind, false);
    return false;
  }
  if (!ctx.links.gps->SecondLinePending(ctx)) return false;
  ctx.state.label = "LN2:";
  ctx.links.gps->SecondLine(ctx, line);
  CountReport(ctx, kKind, true);
  return true;
}

}  // namespace

bool StartsWith(std::string_view text, std::string_view prefix) {
  // The prefixes are a few characters: compared in place, without a call.
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (text[i] != prefix[i]) return false;
  }
  return true;
}

bool EndsWithNew(const common::Record80& entry) {
  const std::string_view t = entry.Trimmed();
  return t.size() >= 3 && t.substr(t.size() - 3) == "NEW";
}

std::string StationPrefix(const DecodeContext& ctx, std::string_view sender) {
  std::string prefix(17, ' ');
  const std::string_view callsign = common::Left(sender, 9);
  const std::string_view time = common::Left(ctx.clock.received_time, 6);
  prefix.replace(0, callsign.size(), callsign);
  prefix.replace(10, time.size(), time);
  return prefix;
}

common::Record80 StationRecord(const DecodeContext& ctx, std::string_view sender,
                               std::string_view rest) {
  common::Record80 record;
  // The sender (padded to nine by the header parser) and the clock's six digits are nearly
  // always whole: copied as fixed sizes, the compiler makes those copies in place.
  const std::string_view time = ctx.clock.received_time;
  if (sender.size() >= 9) {
    record.Put(1, sender.substr(0, 9));
  } else {
    record.Put(1, sender);
  }
  if (time.size() >= 6) {
    record.Put(11, time.substr(0, 6));
  } else {
    record.Put(11, time);
  }
  record.Put(18, rest);
  return record;
}

int HourOf(const DecodeClock& clock) {
  const std::string_view hh = common::Mid(clock.received_time, 3, 2);
  // The clock texts are made of digits; reading two of them needs no general number reader.
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (hh.size() == 2 && digit(hh[0]) && digit(hh[1])) return (hh[0] - '0') * 10 + (hh[1] - '0');
  return static_cast<int>(common::ParseNumber(hh));
}

void ShowMonitor(DecodeContext& ctx, long column, std::string_view text) {
  const ScreenState& screen = ctx.screen_state;
  if (ViewModeShown(screen) || StationHooked(ctx.tables) || PlotsShown(screen) ||
      TextOnly(screen)) {
    return;
  }
  std::string_view shown = text;
  if (ctx.settings.junk_filter && HasControlChars(shown)) {
    shown = "Embedded Ctrl-Chars.  Packet not displayed";
  }
  ctx.screen.MonitorRow(column, common::Left(shown, 80 - column), column > 2);
}

void ViewMark(DecodeContext& ctx, ViewMarker marker) {
  if (ViewModeShown(ctx.screen_state)) ctx.screen.ViewMark(marker);
}

bool NotAPacket(DecodeContext& ctx, std::string& line) {
  if (static_cast<long>(line.size()) > kLongestLine) {
    ctx.state.label = "Long";
    return true;
  }
  if (DxListing(ctx, line)) return true;
  if (ctx.settings.single_port_mode && SinglePortLine(ctx, line)) return true;
  if (NmeaSecondLine(ctx, line)) return true;
  if (StartsWith(line, "KOVA DE")) {
    HandTo(ctx, "compact beacon", ctx.links.compact_beacons,
           [&](CompactBeacons& beacons) { beacons.Expand(ctx, line); });
  }
  ThirdPartyLine(ctx, line);
  return false;
}

void BeginReceivedLine(DecodeState& state) {
  state.store_request = false;
  state.update_due = false;
  state.held_back.index = -1;
  state.object_update.index = -1;
  state.has_follow_up = false;
  state.follow_up.clear();
  state.label = "Hrd:";
}

void StoreViewLine(DecodeState& state, std::string_view line) {
  const int w = state.view_write >= 0 && state.view_write < kViewRing ? state.view_write : 0;
  state.view[static_cast<std::size_t>(w)].assign(line);
  state.view_write = (w + 1) % kViewRing;
}

std::vector<std::string> ViewListing(const DecodeState& state) {
  std::vector<std::string> lines;
  int i = state.view_write >= 0 && state.view_write < kViewRing ? state.view_write : 0;
  for (int n = 0; n < kViewRing; ++n) {
    lines.push_back(" " + std::string(common::Left(state.view[static_cast<std::size_t>(i)], 79)));
    i = (i + 1) % kViewRing;
  }
  return lines;
}

void DoRcvPkt(DecodeContext& ctx, std::string& line) {
  DecodeState& st = ctx.state;
  st.label = "Hrd:";
  st.beacon_candidate = false;
  st.is_object = false;
  st.beacon_text.clear();
  st.mic_e_alarm = 0;
  st.todays_marks = {};
  RemovePortPrefix(line);
  // A TNC connect notice starts with "***", which the junk step would strip, so it is
  // recognised first.
  if (StartsWith(line, "*** CON") && !TextOnly(ctx.screen_state)) {
    HandTo(ctx, "connect notice", ctx.links.connect_notices,
           [&](ConnectNotices& notices) { notices.ConnectNotice(line); });
    return;
  }
  RemoveLeadingJunk(line);
  if (ViewModeShown(ctx.screen_state)) ctx.screen.ViewScroll(common::Left(line, 78));
  if (line.size() > 12 && st.tnc_dtr_on) ShowMonitor(ctx, 6, line);
  const bool long_enough = line.size() > 12;
  if (!NotAPacket(ctx, line)) {
    PacketHeader header = Parsepak(ctx, std::move(line));
    if (header.acceptance != HeaderAcceptance::kDropped) DecodeReports(ctx, header);
    line = std::move(header.line);  // the room goes back for the next line
  }
  if (long_enough) ShowMonitor(ctx, 2, st.label);
}

DecodeClock MakeDecodeClock(const platform::DateTime& now, bool clock_keeps_utc, bool hf,
                            double time_zone_h) {
  int day = now.day;
  int hour = now.hour;
  if (!clock_keeps_utc && hf) {
    hour -= static_cast<int>(time_zone_h);
    if (hour < 0) {
      hour += 24;
      --day;
    } else if (hour >= 24) {
      hour -= 24;
      ++day;
    }
  }
  char buffer[32];
  DecodeClock clock;
  std::snprintf(buffer, sizeof buffer, "%02d%02d%02d", day % 100, hour % 100, now.minute % 100);
  clock.received_time = buffer;
  clock.time_stamp = clock.received_time + (clock_keeps_utc || hf ? "z" : "/");
  const int second = static_cast<int>(now.second);
  clock.seconds = now.hour * 3600.0 + now.minute * 60.0 + now.second;
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", now.hour % 100, now.minute % 100,
                second % 100);
  clock.time_text = buffer;
  std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", now.month % 100, now.day % 100,
                now.year % 10000);
  clock.date_text = buffer;
  return clock;
}

DecodeClock DecodeClockOf(const Settings& settings, platform::Clock& clock) {
  DecodeClock c =
      MakeDecodeClock(clock.Now(), settings.pc_clock_utc, settings.hf, settings.time_zone_h);
  c.seconds = clock.SecondsSinceMidnight();
  return c;
}

}  // namespace station
