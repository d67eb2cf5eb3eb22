#include "station/gps/packet_gps.h"

#include <cmath>
#include <string>

namespace station {
namespace {

constexpr double kSecondLineWindow_s = 2.2;

}  // namespace

void HandNmeaToDecoder(DecodeContext& ctx, const gps::NmeaOutcome& out) {
  DecodeState& st = ctx.state;
  if (!out.label.empty()) st.label = out.label;
  if (out.index >= 0) ctx.tables.current_plist = out.index;
  if (out.updated) {
    st.work_record = out.record;
    st.store_request = true;
  }
  if (out.update_due) st.update_due = true;
  if (out.held_back && out.held_back->index != out.index) {
    st.held_back.index = out.held_back->index;
    st.held_back.record = out.held_back->record;
  }
}

PacketGps::PacketGps(Tables& tables, LoopState& loop, const Settings& settings, GpsState& gps,
                     platform::Clock& clock)
    : loop_(loop),
      clock_(clock),
      parser_(tables, loop.pending_own_update, settings, gps.gps_error) {}

gps::NmeaMoment PacketGps::Moment(const DecodeContext& ctx, std::string_view heard_text) {
  gps::NmeaMoment m;
  m.pc = clock_.Now();
  m.seconds = ctx.clock.seconds;
  m.day_time_field = ctx.clock.received_time + " ";
  m.own_time_stamp = ctx.clock.time_stamp;
  m.heard_text = std::string(heard_text);
  return m;
}

void PacketGps::Parse(DecodeContext& ctx, const gps::NmeaSource& source,
                      std::string_view heard_text) {
  gps::NmeaOutcome out = parser_.Parse(source, Moment(ctx, heard_text), loop_.nmea_fix_taken);
  if (out.fix_complete) loop_.nmea_fix_taken = false;
  // No main loop applies a held GGA or GLL later: it is stored at once, and stays pending so
  // that a VTG line after it still adds the course and speed. What it replaced was stored when
  // it came.
  if (out.position && !out.updated) {
    out.updated = true;
    out.held_back.reset();
  }
  HandNmeaToDecoder(ctx, out);
}

void PacketGps::OwnSentence(DecodeContext& ctx, std::string_view line) {
  const std::string own_call(ctx.tables.plist[0].Mid(1, 9));
  Parse(ctx, {line, 0, own_call, false, false}, ctx.state.label);
}

void PacketGps::RemoteSentence(DecodeContext& ctx, PacketHeader& header) {
  const std::string info(header.Info());
  // Each packet is a burst of its own: one position, then its VTG may follow.
  loop_.nmea_fix_taken = false;
  Parse(ctx, {info, 0, header.sender, false, false}, ctx.state.label);
}

bool PacketGps::SecondLinePending(DecodeContext& ctx) {
  const PendingOwnUpdate& pending = loop_.pending_own_update;
  return pending.index > -1 && pending.mark_s != 0 &&
         std::abs(ctx.clock.seconds - pending.mark_s) < kSecondLineWindow_s;
}

void PacketGps::SecondLine(DecodeContext& ctx, std::string_view line) {
  const PendingOwnUpdate& pending = loop_.pending_own_update;
  const std::string call(ctx.tables.plist[static_cast<std::size_t>(pending.index)].Mid(1, 9));
  loop_.nmea_fix_taken = true;  // the first line of the pair took the position
  Parse(ctx, {line, 0, call, false, false}, "LN2:");
}

}  // namespace station
