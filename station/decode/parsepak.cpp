// The header parser: source, destination, digipeater marks, and whether the packet is taken.
//
//   AB1CD-9>KOVA,RELAY*,WIDE:!4903.50N/07201.75W>
//   source end 7 ("AB1CD-9"), header end 25, star 20, destination "KOVA", prefix "KO"
#include <algorithm>
#include <array>
#include <string>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/channel/mic_e_current.h"
#include "station/decode/decode_helpers.h"
#include "station/decode/do_rcv_pkt.h"
#include "station/decode/position.h"

namespace station {

namespace {

// "AP" and up to four letters or digits name the sending program on today's channel.
constexpr std::array<std::string_view, 15> kAcceptedPrefixes = {
    "KO", "BE", "MA", "ID", "CQ", "DF", "SK", "QS", "GP", "WX", "SP", "TE", "DR", "QT", "AP"};
static_assert(std::ranges::all_of(kAcceptedPrefixes,
                                  [](std::string_view p) { return p.size() == 2; }));

// The destination ends at the first "/" within a few columns after the source's ">", else at
// the first "," there, else at the header end; the columns are looked at once for both.
long DestinationEnd(std::string_view line, long source_end, long header_end) {
  const long from = std::max(1L, source_end + 4);
  const long to = std::min(source_end + 11, static_cast<long>(line.size()));
  long comma = 0;
  for (long p = from; p <= to; ++p) {
    const char c = line[static_cast<std::size_t>(p - 1)];
    if (c == '/') return p;
    if (c == ',' && comma == 0) comma = p;
  }
  return comma != 0 ? comma : header_end;
}

std::string_view Destination(std::string_view line, long source_end, long header_end) {
  const long end = DestinationEnd(line, source_end, header_end);
  return common::Mid(line, source_end + 2, end - source_end - 2);
}

// The first position of the character `c` from position `from` on, or 0 (a search for one
// character goes straight to the library's byte search).
long FindFrom(std::string_view line, char c, long from = 1) {
  const auto start = static_cast<std::size_t>(std::max(1L, from) - 1);
  if (start > line.size()) return 0;
  const std::size_t at = line.find(c, start);
  return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

// The marks the rules read: the ">" after the source, the ":" ending the header, the "*".
PacketHeader FindHeaderMarks(DecodeState& st, std::string line) {
  PacketHeader h;
  h.line = std::move(line);
  const std::string& l = h.line;
  st.label = "To?";
  const long gt = FindFrom(l, '>', 4);
  h.source_end = gt > 0 ? gt - 1 : -1;
  h.header_end = FindFrom(l, ':', 7);
  h.star_pos = FindFrom(l, '*');
  return h;
}

// A source of 3 to 10 characters gives the sender (without a star right after it); false for
// any other.
bool TakeSender(DecodeState& st, PacketHeader& h) {
  if (h.source_end < 3 || h.source_end > 10) {
    st.label = "No>:";
    return false;
  }
  long source_len = h.source_end;
  if (h.star_pos == h.source_end) --source_len;
  // Cut or padded to nine, made in the header's own (short-text) room.
  h.sender.assign(common::Left(h.line, std::min(source_len, 9L)));
  h.sender.resize(9, ' ');
  return true;
}

// With the direct filter on, a packet that came through a digipeater is refused.
bool RefuseDigipeated(const DecodeContext& ctx, const PacketHeader& h) {
  if (!(h.star_pos > h.source_end && ctx.settings.direct_filter)) return false;
  ctx.state.label = "Via?";
  return true;
}

// The station's own packet heard back ends here: it times the last hearing, and in the space
// mode a digipeated copy is reported.
bool TakeOwnPacket(DecodeContext& ctx, const PacketHeader& h) {
  const Settings& s = ctx.settings;
  if (!(IsOwnPacket(ctx.tables, h) && !s.direct_filter && !MasterOrSlave(s))) return false;
  ctx.state.label = "My:";
  ctx.state.last_heard_self_s = ctx.clock.seconds;
  if (s.space_format && h.star_pos > h.source_end + 2 && h.star_pos < h.header_end) {
    HandTo(ctx, "own packet heard back", ctx.links.transmitter,
           [](OwnTransmitter& transmitter) { transmitter.OwnPacketHeardBack(); });
  }
  return true;
}

// A header too short, or (outside the scatter and space modes) with no room for information.
bool RefuseBadHeader(const DecodeContext& ctx, const PacketHeader& h) {
  const Settings& s = ctx.settings;
  const long length = static_cast<long>(h.line.size());
  const bool bad = h.header_end < 7 || h.header_end - h.source_end < 3 ||
                   (!s.meteor_scatter && !s.space_format && h.header_end > length - 3);
  if (bad) ctx.state.label = "Hdr?";
  return bad;
}

// With the HF gate filter on, packets passed on by a gate are refused.
bool RefuseGated(DecodeContext& ctx, const PacketHeader& h) {
  if (!(ctx.settings.hf_gate && common::Instr(h.line, "GATE", h.source_end) > 0)) return false;
  ctx.state.label = "GFL*";
  ViewMark(ctx, ViewMarker::kGateDropped);
  return true;
}

void FindDestination(const DecodeContext& ctx, PacketHeader& h) {
  const std::string& l = h.line;
  if (AeaTnc(ctx.settings)) {
    // The AEA monitor lists the digipeaters between source and destination: the destination
    // is the element after the last ">" before the header end.
    long last = 0;
    for (long p = FindFrom(l, '>'); p > 0 && p < h.header_end; p = FindFrom(l, '>', p + 1)) {
      last = p;
    }
    if (last > 0) h.source_end = last - 1;
  }
  h.destination.assign(Destination(l, h.source_end, h.header_end));
  h.dest_prefix.assign(common::Mid(l, h.source_end + 2, 2));
}

// Whether the destination is the own call (the first nine columns of the own record without
// their trailing blanks). Asked for every packet and nearly always false at the first
// character, so the record's columns are not trimmed first.
bool ToOwnCall(const Tables& tables, std::string_view destination) {
  const std::string_view own = tables.plist[0].View().substr(0, 9);
  const std::size_t n = destination.size();
  if (n == 0 || n > own.size() || own[0] != destination[0] || destination[n - 1] == ' ') {
    return false;
  }
  return own.substr(0, n) == destination && own.find_first_not_of(' ', n) == std::string_view::npos;
}

// A packet addressed to the own call goes to the incoming store, whatever else is decided.
void StoreIfToOwnCall(DecodeContext& ctx, const PacketHeader& h) {
  if (!ToOwnCall(ctx.tables, h.destination)) return;
  HandTo(ctx, "to own call", ctx.links.traffic, [&](IncomingTraffic& traffic) {
    traffic.StoreIncoming(h.sender + std::string(common::Left(h.Info(), 67)));
  });
}

// DGPS corrections are announced and passed to the GPS; taken when information column 20
// holds a ".".
void AcceptDgps(DecodeContext& ctx, PacketHeader& h) {
  if (!StartsWith(h.destination, "DGPS")) return;
  const Settings& s = ctx.settings;
  ctx.screen.ShortMessage(" DGPS ACTIVE ON FREQ", 11);
  if (s.dgps && s.gps_on_second_port) {
    HandTo(ctx, "DGPS", ctx.links.gps, [&](GpsSentences& gps) { gps.WriteDgps(h.Info()); });
  }
  if (common::CharAt(h.line, h.header_end + 20) == '.') h.acceptance = HeaderAcceptance::kAccepted;
}

void AcceptKnownPrefix(PacketHeader& h) {
  // Every prefix is two characters: a shorter one matches none, and the two are compared as
  // characters.
  if (h.dest_prefix.size() != 2) return;
  const char a = h.dest_prefix[0];
  const char b = h.dest_prefix[1];
  for (std::string_view prefix : kAcceptedPrefixes) {
    if (prefix[0] == a && prefix[1] == b) {
      h.acceptance = HeaderAcceptance::kAccepted;
      return;
    }
  }
}

// A Mic-E destination carries the latitude: it is taken when the information is Mic-E.
void AcceptMicEDestination(PacketHeader& h) {
  if (channel::IsCurrentMicEInfo(h.InfoAt(1)) &&
      channel::IsMicEDestination(common::Mid(h.line, h.source_end + 2, 6))) {
    h.acceptance = HeaderAcceptance::kAccepted;
  }
}

// The open channel takes every destination (a network feed, a capture decoded as it is).
void AcceptOpenChannel(const Settings& s, PacketHeader& h) {
  if (s.open_channel) h.acceptance = HeaderAcceptance::kAccepted;
}

// The special mode takes only its own destination and acknowledgements.
void ApplySpecialMode(const Settings& s, PacketHeader& h) {
  if (!s.special_mode) return;
  h.acceptance = HeaderAcceptance::kDropped;
  if (StartsWith(h.destination, "SPCL") || common::Upper(common::Mid(h.Info(), 10, 4)) == ":ACK") {
    h.acceptance = HeaderAcceptance::kAccepted;
  }
}

HeaderAcceptance AcceptedIf(bool accepted) {
  return accepted ? HeaderAcceptance::kAccepted : HeaderAcceptance::kDropped;
}

// An alternative net takes only its own destination.
void ApplyAltnet(const Settings& s, PacketHeader& h) {
  if (!s.altnet_to_address.empty()) {
    h.acceptance = AcceptedIf(StartsWith(h.destination, s.altnet_to_address));
  }
}

// The game mode takes only game packets and shows the other player's number.
void ApplyGameMode(DecodeContext& ctx, PacketHeader& h) {
  if (!ctx.settings.game_mode) return;
  h.acceptance = AcceptedIf(h.dest_prefix == "GA");
  if (h.acceptance != HeaderAcceptance::kDropped) {
    ctx.screen.ShowAt(
        2, 35, "His #" + common::FormatNumber(common::ParseNumber(common::Mid(h.Info(), 34, 4))),
        14);
  }
}

// Without the other-beacons filter (and always in the space and scatter modes, or for a
// packet starting "]") everything is taken.
void AcceptUnfiltered(const Settings& s, PacketHeader& h) {
  if (!s.other_beacons || s.space_format || s.meteor_scatter || h.InfoAt(1) == ']') {
    h.acceptance = HeaderAcceptance::kAccepted;
  }
}

// The label of a taken packet; information led by byte 29 or 28 goes to the Mic-E decoder
// whatever was decided.
void LabelAcceptance(DecodeState& st, PacketHeader& h) {
  if (h.acceptance != HeaderAcceptance::kDropped) st.label = "KOV";
  const unsigned char first = static_cast<unsigned char>(h.InfoAt(1));
  if (first == 29) {
    h.acceptance = HeaderAcceptance::kMicE;
    st.label = "MIC";
  } else if (first == 28) {
    h.acceptance = HeaderAcceptance::kMicE;
    st.label = "OLD";
  } else if (h.acceptance != HeaderAcceptance::kDropped &&
             channel::IsCurrentMicEInfo(static_cast<char>(first)) &&
             channel::IsMicEDestination(common::Mid(h.line, h.source_end + 2, 6))) {
    st.label = first == '`' ? "MIC" : "OLD";
  }
}

}  // namespace

PacketHeader Parsepak(DecodeContext& ctx, std::string line) {
  PacketHeader h = FindHeaderMarks(ctx.state, std::move(line));
  if (!TakeSender(ctx.state, h)) return h;
  if (RefuseDigipeated(ctx, h) || TakeOwnPacket(ctx, h) || RefuseBadHeader(ctx, h) ||
      RefuseGated(ctx, h)) {
    return h;
  }
  FindDestination(ctx, h);
  StoreIfToOwnCall(ctx, h);
  AcceptDgps(ctx, h);
  AcceptKnownPrefix(h);
  AcceptMicEDestination(h);
  AcceptOpenChannel(ctx.settings, h);
  ApplySpecialMode(ctx.settings, h);
  ApplyAltnet(ctx.settings, h);
  ApplyGameMode(ctx, h);
  AcceptUnfiltered(ctx.settings, h);
  LabelAcceptance(ctx.state, h);
  return h;
}

}  // namespace station
