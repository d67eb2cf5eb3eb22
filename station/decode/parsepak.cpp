// The header parser: source, destination, digipeater marks, and whether the packet is taken.
//
//   AB1CD-9>KOVA,RELAY*,WIDE:!4903.50N/07201.75W>
//   source end 7 ("AB1CD-9"), header end 25, star 20, destination "KOVA", prefix "KO"
#include <array>
#include <string>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/decode/do_rcv_pkt.h"
#include "station/decode/position.h"

namespace station {

std::string_view PacketHeader::Info() const {
  return common::MidFrom(line, header_end + 1);
}

char PacketHeader::InfoAt(long k) const {
  return k < 1 ? '\0' : common::CharAt(line, header_end + k);
}

long PacketHeader::InfoLength() const {
  return std::max(0L, static_cast<long>(line.size()) - header_end);
}

namespace {

constexpr std::array<std::string_view, 14> kAcceptedPrefixes = {
    "KO", "BE", "MA", "ID", "CQ", "DF", "SK", "QS", "GP", "WX", "SP", "TE", "DR", "QT"};

// The first position of `c` within [from, to], or 0.
long FindIn(std::string_view line, char c, long from, long to) {
  for (long p = std::max(1L, from); p <= to && p <= static_cast<long>(line.size()); ++p) {
    if (line[static_cast<std::size_t>(p - 1)] == c) return p;
  }
  return 0;
}

std::string Destination(std::string_view line, long source_end, long header_end) {
  long end = FindIn(line, '/', source_end + 4, source_end + 11);
  if (end == 0) end = FindIn(line, ',', source_end + 4, source_end + 11);
  if (end == 0) end = header_end;
  return std::string(common::Mid(line, source_end + 2, end - source_end - 2));
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

PacketHeader Parsepak(DecodeContext& ctx, std::string line) {
  DecodeState& st = ctx.state;
  const DecodeSettings& s = ctx.settings;
  PacketHeader h;
  h.line = std::move(line);
  const std::string& l = h.line;
  const long length = static_cast<long>(l.size());
  st.label = "To?";
  const long gt = common::Instr(l, ">", 4);
  h.source_end = gt > 0 ? gt - 1 : -1;
  h.header_end = common::Instr(l, ":", 7);
  h.star_pos = common::Instr(l, "*");
  if (h.source_end < 3 || h.source_end > 10) {
    st.label = "No>:";
    return h;
  }
  long source_len = h.source_end;
  if (h.star_pos == h.source_end) --source_len;
  h.sender = common::PadRight(common::Left(l, source_len), 9);

  if (h.star_pos > h.source_end && s.direct_filter) {
    st.label = "Via?";
    return h;
  }

  if (IsOwnPacket(ctx.tables, h) && !s.direct_filter && !MasterOrSlave(s)) {
    st.label = "My:";
    st.last_heard_self_s = ctx.clock.seconds;
    if (s.space_mode && h.star_pos > h.source_end + 2 && h.star_pos < h.header_end &&
        ctx.seams.own_heard_back) {
      ctx.seams.own_heard_back(ctx);
    }
    return h;
  }

  if (h.header_end < 7 || h.header_end - h.source_end < 3) {
    st.label = "Hdr?";
    return h;
  }
  if (!s.mscatter_mode && !s.space_mode && h.header_end > length - 3) {
    st.label = "Hdr?";
    return h;
  }

  if (s.hf_gate_filter && common::Instr(l, "GATE", h.source_end) > 0) {
    st.label = "GFL*";
    if (s.view_mode && ctx.seams.view_marker) ctx.seams.view_marker(12);
    return h;
  }

  if (s.tnc_type == -1) {
    // The AEA monitor lists the digipeaters between source and destination: the destination
    // is the element after the last ">" before the header end.
    long last = 0;
    for (long p = common::Instr(l, ">"); p > 0 && p < h.header_end;
         p = common::Instr(l, ">", p + 1)) {
      last = p;
    }
    if (last > 0) h.source_end = last - 1;
  }
  h.destination = Destination(l, h.source_end, h.header_end);
  h.dest_prefix = std::string(common::Mid(l, h.source_end + 2, 2));

  const std::string own(common::TrimRight(ctx.tables.plist[0].Mid(1, 9)));
  if (!own.empty() && h.destination == own && ctx.seams.incoming_store) {
    ctx.seams.incoming_store(ctx, h.sender + std::string(common::Left(h.Info(), 67)));
  }

  if (StartsWith(h.destination, "DGPS")) {
    if (ctx.seams.short_message) ctx.seams.short_message(" DGPS ACTIVE ON FREQ", 11);
    if (s.dgps && s.gps_on_device_port && ctx.seams.dgps_write) ctx.seams.dgps_write(ctx, h.Info());
    if (common::CharAt(l, h.header_end + 20) == '.') h.acceptance = 1;
  }

  for (std::string_view prefix : kAcceptedPrefixes) {
    if (h.dest_prefix == prefix) h.acceptance = 1;
  }

  if (s.special_mode) {
    h.acceptance = 0;
    if (StartsWith(h.destination, "SPCL") ||
        common::Upper(common::Mid(h.Info(), 10, 4)) == ":ACK") {
      h.acceptance = 1;
    }
  }
  if (!s.altnet_to.empty()) {
    h.acceptance = StartsWith(h.destination, s.altnet_to) ? 1 : 0;
  }
  if (s.game_mode) {
    h.acceptance = h.dest_prefix == "GA" ? 1 : 0;
    if (h.acceptance != 0 && ctx.seams.show_at) {
      ctx.seams.show_at(
          2, 35, "His #" + common::FormatNumber(common::ParseNumber(common::Mid(h.Info(), 34, 4))),
          14);
    }
  }
  if (!s.other_bcns_filter || s.space_mode || s.mscatter_mode || h.InfoAt(1) == ']') {
    h.acceptance = 1;
  }
  if (h.acceptance != 0) st.label = "KOV";
  const unsigned char first = static_cast<unsigned char>(h.InfoAt(1));
  if (first == 29) {
    h.acceptance = 99;
    st.label = "MIC";
  } else if (first == 28) {
    h.acceptance = 99;
    st.label = "OLD";
  }
  return h;
}

}  // namespace station
