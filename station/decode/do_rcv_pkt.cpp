#include "station/decode/do_rcv_pkt.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/decode/mic_e.h"
#include "station/decode/position.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

using common::CharAt;
using common::Record80;

constexpr char kStx = 2;
constexpr char kEtx = 3;
constexpr long kLongestLine = 128;

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool EndsWithNew(const Record80& entry) {
  const std::string_view t = entry.Trimmed();
  return t.size() >= 3 && t.substr(t.size() - 3) == "NEW";
}

bool HasControlChars(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < ' ') return true;
  }
  return false;
}

int HourOf(const DecodeClock& clock) {
  return static_cast<int>(common::ParseNumber(common::Mid(clock.received_time, 3, 2)));
}

std::string StationPrefix(const DecodeContext& ctx, std::string_view sender) {
  return common::PadRight(sender, 9) + " " + common::PadRight(ctx.clock.received_time, 6) + " ";
}

void ShowMonitor(DecodeContext& ctx, long col, std::string_view text) {
  const DecodeSettings& s = ctx.settings;
  if (!ctx.seams.monitor_row) return;
  if (s.view_mode || s.station_hooked || s.plots_shown || s.text_only) return;
  std::string shown(text);
  if (s.junk_filter && HasControlChars(shown)) shown = "Embedded Ctrl-Chars.  Packet not displayed";
  ctx.seams.monitor_row(col, common::Left(shown, 80 - col), col > 2);
}

void Alert(DecodeContext& ctx, int number) {
  if (ctx.seams.alert) ctx.seams.alert(number);
}

void ViewMarker(DecodeContext& ctx, int colour) {
  if (ctx.settings.view_mode && ctx.seams.view_marker) ctx.seams.view_marker(colour);
}

void RemovePortPrefix(std::string& line) {
  if (line.size() >= 3 && line[0] == 'p' && (line[1] == '1' || line[1] == '2') && line[2] == ' ') {
    line.erase(0, 3);
  }
}

// Leading junk: lower case letters, control characters, punctuation.
void RemoveLeadingJunk(std::string& line) {
  const std::size_t arrival = line.size();
  for (std::size_t i = 0; i + 1 < arrival && !line.empty(); ++i) {
    const char c = line[0];
    if (c == '$' || c == '%' || (c >= '0' && c <= '9') || (c >= '@' && c <= 'Z')) break;
    line.erase(0, 1);
  }
}

// The lines that are not packets. Returns true when the line was taken.
bool NotAPacket(DecodeContext& ctx, std::string& line) {
  const DecodeSettings& s = ctx.settings;
  DecodeState& st = ctx.state;
  Tables& t = ctx.tables;
  if (static_cast<long>(line.size()) > kLongestLine) {
    st.label = "Long";
    return true;
  }
  if (common::Mid(line, 46, 2) == "Z " && ctx.seams.dx_listing && ctx.seams.dx_listing(ctx, line)) {
    return true;
  }
  if (s.single_port_mode) {
    if (CharAt(line, 1) == '$' && CharAt(line, 7) == ',') {
      t.current_plist = 0;
      if (ctx.seams.own_nmea) ctx.seams.own_nmea(ctx, line);
      return true;
    }
    if (s.arnav) {
      long stx = 0;
      if (CharAt(line, 1) == kStx) {
        stx = 1;
      } else {
        const long etx = common::Instr(line, std::string_view(&kEtx, 1));
        if (etx > 0 && CharAt(line, etx + 1) == kStx) stx = etx + 1;
      }
      if (stx > 0 && stx < 8) {
        line =
            std::string(t.plist[0].Mid(1, 9)) + ">KOVA:" + std::string(common::MidFrom(line, stx));
        st.label = "ARN:";
        const long after = ctx.seams.arnav ? ctx.seams.arnav(ctx, line) : 0;
        if (after > 0) {
          st.work_record.Assign(std::string(t.plist[0].Mid(1, 17)) +
                                std::string(common::MidFrom(line, after + 1)));
          t.current_plist = 0;
          st.store_request = true;
          st.label = "ARN:" + std::string(st.work_record.Trimmed());
        }
        return true;
      }
    }
    if (s.dfjr_on_tnc_port && line.size() < 12) {
      long pct = 0;
      if (CharAt(line, 1) == '%') {
        pct = 1;
      } else if (CharAt(line, 2) == '%') {
        pct = 2;
      }
      if (pct > 0) {
        st.work_record = t.plist[0];
        t.current_plist = 0;
        if (ctx.seams.df_bearing) {
          ctx.seams.df_bearing(ctx, common::Mid(line, pct + 1, 3), 1, CharAt(line, pct + 5),
                               "/DFjr");
        }
        st.store_request = true;
        return true;
      }
    }
  }
  if (common::Mid(line, 4, 4) == "VTG," && ctx.seams.nmea_second_line_pending &&
      ctx.seams.nmea_second_line_pending(ctx)) {
    st.label = "LN2:";
    if (ctx.seams.nmea_second_line) ctx.seams.nmea_second_line(ctx, line);
    return true;
  }
  if (StartsWith(line, "KOVA DE") && ctx.seams.compact_beacon) ctx.seams.compact_beacon(ctx, line);
  return false;
}

void BeaconStep(DecodeContext& ctx, const PacketHeader& h, int latest_index) {
  Tables& t = ctx.tables;
  DecodeState& st = ctx.state;
  const DecodeSettings& s = ctx.settings;
  if (latest_index < 1 || latest_index > kMaxEntries) return;
  Record80& entry = t.latest[static_cast<std::size_t>(latest_index)];
  const long n = h.InfoLength();
  const bool unchanged = common::Right(st.beacon_text, n) == common::Right(entry.Trimmed(), n);
  st.label = "BCN:";
  entry.Assign(StationPrefix(ctx, h.sender) + st.beacon_text);
  if (unchanged) return;
  if (!s.dx_mode) {
    if (s.other_bcns_filter) {
      AddAllLine(t, entry);
      if (s.cw_announcements) {
        ShowMonitor(ctx, 6, entry.View());
        if (ctx.seams.morse) {
          ctx.seams.morse("de " + std::string(entry.Mid(1, 9)) +
                          std::string(common::TrimRight(entry.From(25))));
        }
      }
    }
    if (s.space_mode || s.mscatter_mode) AddAllLine(t, Record80(h.line));
    st.label = "New:";
    Alert(ctx, 6);
  }
  if (ctx.seams.latest_refresh) ctx.seams.latest_refresh(ctx, latest_index);
}

// Relayed weather-station data; returns true when the packet was one.
bool RelayedWeather(DecodeContext& ctx, const PacketHeader& h) {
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
    return false;
  }
  ctx.state.label = "WX:";
  if (ctx.seams.relayed_weather) ctx.seams.relayed_weather(ctx, h, text);
  return true;
}

// "!KOVAM>": a remote transmitter-silence notice. Returns true when it silenced the station.
bool SilenceNotice(DecodeContext& ctx, const PacketHeader& h) {
  const std::string_view info = h.Info();
  if (common::Mid(info, 19, 2) != common::Left(ctx.clock.time_text, 2)) return false;
  if (ctx.seams.show_at) ctx.seams.show_at(12, 20, info, 0);
  const double product =
      common::ParseNumber(common::Mid(info, 12, 3)) * common::ParseNumber(common::Mid(info, 25, 3));
  if (product != ctx.settings.silence_check_value ||
      common::Mid(info, 32, 2) != common::Mid(ctx.clock.date_text, 4, 2)) {
    return false;
  }
  ctx.state.silence_s = ctx.clock.seconds;
  ctx.tables.kept.netcon_station = ctx.tables.current_plist;
  if (ctx.seams.silence_transmitter) ctx.seams.silence_transmitter(ctx);
  return true;
}

void AutospaceCheck(DecodeContext& ctx, const PacketHeader& h) {
  const std::string& path = ctx.settings.unproto_path;
  const long slash = common::Instr(path, "/");
  const std::string_view digi =
      slash >= 7 ? common::Mid(path, 6, slash - 6) : common::MidFrom(path, 6);
  if (!digi.empty() && StartsWith(h.sender, digi)) ctx.state.space_heard_s = ctx.clock.seconds;
}

void UpdateLatestAndPath(DecodeContext& ctx, const PacketHeader& h, int latest_index) {
  Tables& t = ctx.tables;
  if (latest_index < 0 || latest_index > kMaxEntries) return;
  if (!ctx.settings.dx_mode) {
    Record80& path = t.paths[static_cast<std::size_t>(latest_index)];
    const bool was_direct = path.At(1) == '*';
    path.PutField(2, 79, std::string(common::Left(h.line, h.header_end)) + std::string(30, ' '));
    path.PutChar(1, was_direct || h.HeardDirect() ? '*' : ' ');
  }
  if (latest_index > 0) CountHeard(t, latest_index, HourOf(ctx.clock));
}

void Dispatch(DecodeContext& ctx, PacketHeader& h) {
  Tables& t = ctx.tables;
  DecodeState& st = ctx.state;
  const DecodeSettings& s = ctx.settings;
  FindStationFromPacket(t, h.sender, IsOwnPacket(t, h));

  if (h.InfoAt(1) == kStx && s.arnav) {
    if (ctx.seams.arnav) ctx.seams.arnav(ctx, h.line);
    return;
  }

  if (h.acceptance == 99) {
    const MicEResult mic = DecodeMicE(common::Mid(h.line, h.source_end + 2, 6), h.line,
                                      h.header_end, st.label, ctx.clock.time_stamp);
    if (mic.valid) {
      if (!mic.telemetry.empty()) {
        const bool same = t.all_count >= 1 && t.all_count <= kTableTop &&
                          t.all[static_cast<std::size_t>(t.all_count)].Mid(18, 25) == mic.telemetry;
        if (!same) AddAllLine(t, Record80(StationPrefix(ctx, h.sender) + mic.telemetry));
      }
      if (mic.Alarm()) st.mic_e_alarm = mic.message_code;
    }
  }

  const std::string_view info = h.Info();
  if (common::Upper(common::Left(info, 6)) == "?KOVA?") {
    ViewMarker(ctx, 4);
    if (ctx.seams.query) ctx.seams.query(ctx, h);
    return;
  }
  if (StartsWith(info, "?WX?") && t.plist[0].At(44) == '_') {
    if (ctx.seams.weather_query) ctx.seams.weather_query(ctx, h);
    return;
  }
  if (StartsWith(info, "!KOVA1<") && info.size() == 24) {
    t.ssid_symbols = std::string(common::Mid(info, 8, 17));
    return;
  }
  if (StartsWith(info, "!KOVAM>") && SilenceNotice(ctx, h)) return;
  if (StartsWith(info, "Ping! ") && std::fabs(ctx.clock.seconds - st.last_ping_s) > 10) {
    Alert(ctx, 5);
    st.last_ping_s = ctx.clock.seconds;
    return;
  }
  if (RelayedWeather(ctx, h)) return;

  if (s.autospace) AutospaceCheck(ctx, h);
  const char k = h.InfoAt(10);
  if (k == '_') h.line[static_cast<std::size_t>(h.header_end + 9)] = '-';
  int latest_index = FindLatest(t, h.sender);
  if (latest_index >= 0 || k != '_') {
    if (latest_index < 0) latest_index = AddLatest(t, h.sender, ctx.clock.received_time, st.label);
    UpdateLatestAndPath(ctx, h, latest_index);
  }
  const std::string_view info_now = h.Info();
  const bool addressee =
      common::Mid(info_now, 7, 3) == "   " || common::Instr(common::Mid(info_now, 4, 4), "-") > 0;
  if (h.dest_prefix == "ID" && latest_index >= 0 &&
      !EndsWithNew(t.latest[static_cast<std::size_t>(latest_index)])) {
    st.label = "ID: ";
    return;
  }
  if (k == ':' && addressee) {
    ViewMarker(ctx, 5);
    st.label = "Msg:";
    if (ctx.seams.message) ctx.seams.message(ctx, h);
    return;
  }
  if (k == '*' || k == '_') {
    if (!ctx.seams.object) return;
    ctx.seams.object(ctx, h);
    if (k == '_' && st.is_object && t.current_plist < 0) {
      st.label = "Kld:";
      return;
    }
  }
  if (h.InfoAt(1) == '$') {
    ViewMarker(ctx, 3);
    if (ctx.seams.remote_nmea) ctx.seams.remote_nmea(ctx, h);
    return;
  }

  st.label = "KOV:";
  st.beacon_candidate = true;
  st.beacon_text = std::string(h.Info());
  PositionStep(ctx, h, latest_index);
  if (s.dx_mode && ctx.seams.dx_spot) ctx.seams.dx_spot(ctx, h);
  if (latest_index > 0 && st.beacon_candidate && !st.is_object) BeaconStep(ctx, h, latest_index);
  if (t.all_count >= 1 && t.all_count <= kTableTop &&
      t.all[static_cast<std::size_t>(t.all_count)].Mid(18, 2) == "T#" && s.tlm_page_shown &&
      ctx.seams.telemetry_refresh) {
    ctx.seams.telemetry_refresh(ctx);
  }
}

}  // namespace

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
  state.view[static_cast<std::size_t>(w)] = std::string(line);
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

void DoRcvPkt(DecodeContext& ctx, std::string line) {
  DecodeState& st = ctx.state;
  st.label = "Hrd:";
  st.beacon_candidate = false;
  st.is_object = false;
  st.beacon_text.clear();
  st.mic_e_alarm = 0;
  RemovePortPrefix(line);
  // A TNC connect notice starts with "***", which the junk step would strip, so it is
  // recognised first.
  if (StartsWith(line, "*** CON") && !ctx.settings.text_only) {
    if (ctx.seams.connect_notice) ctx.seams.connect_notice(ctx, line);
    return;
  }
  RemoveLeadingJunk(line);
  if (ctx.settings.view_mode && ctx.seams.view_scroll)
    ctx.seams.view_scroll(common::Left(line, 78));
  if (line.size() > 12 && ctx.settings.tnc_dtr_on) ShowMonitor(ctx, 6, line);
  const bool long_enough = line.size() > 12;
  if (!NotAPacket(ctx, line)) {
    PacketHeader header = Parsepak(ctx, std::move(line));
    if (header.acceptance != 0) Dispatch(ctx, header);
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

}  // namespace station
