// The received-line handler: one monitor line from the TNC in, station updates out.
//
// DoRcvPkt cleans the line, shows it, recognises the lines that are not packets, parses the
// header (Parsepak), and hands the packet to the report table (report_table.h). What it leaves
// is in ctx.state:
//   work_record + store_request  the source's new record, for entry ctx.tables.current_plist
//   held_back, object_update     further updates (index -1 = none)
//   update_due                   the pending own update is to be applied now
//   follow_up / has_follow_up    a line to decode next
//   label                        the packet label, also the heard text
// StationDecoder (station_decoder.h) runs it for the station.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/clock.h"
#include "station/decode/decode_context.h"

namespace station {

// The header parser. Returns the parsed header; kDropped with the reason in ctx.state.label
// ("No>:", "To?", "Via?", "My:", "Hdr?", "GFL*").
PacketHeader Parsepak(DecodeContext& ctx, std::string line);

// Decodes one received line (without its carriage return). The decoder rewrites `line` as it
// goes: what it holds afterwards means nothing, but its room is there for the next line.
void DoRcvPkt(DecodeContext& ctx, std::string& line);

// The lines that are not packets (single-port devices, NMEA second lines, DX listings, over-long
// lines). Returns true when the line was taken; it may rewrite a line it leaves.
bool NotAPacket(DecodeContext& ctx, std::string& line);
// A third-party line ("}" and a whole monitor line) becomes its inner line; true when it did.
bool ThirdPartyLine(DecodeContext& ctx, std::string& line);
// The part of it for the devices that share the TNC port in single-port mode (the own GPS,
// ARNAV, DFjr).
bool SinglePortLine(DecodeContext& ctx, std::string& line);

// Intake helpers: what the received-line intake does around DoRcvPkt.
void BeginReceivedLine(DecodeState& state);  // clear flags, heard text "Hrd:"
void StoreViewLine(DecodeState& state, std::string_view line);

// The VIEW page listing: 13 lines, each a blank and the first 79 characters of a VIEW buffer
// entry, oldest first.
std::vector<std::string> ViewListing(const DecodeState& state);
inline constexpr std::string_view kViewModeBanner =
    " VIEW MODE!  Colors show results of KOVA parsing.  CANCEL WITH ANY OTHER SCREEN.";
inline constexpr std::string_view kViewListingTitle = " *** LAST 12 packets in VIEW BUFFER:";

// The clock texts of a moment: received time and own time stamp. On HF with a local PC clock
// the stamps are shifted to UTC by the time zone (hours, e.g. -5).
DecodeClock MakeDecodeClock(const platform::DateTime& now, bool clock_keeps_utc, bool hf,
                            double time_zone_h);
// The same for the clock's time, as the station's settings ask.
DecodeClock DecodeClockOf(const Settings& settings, platform::Clock& clock);

}  // namespace station
