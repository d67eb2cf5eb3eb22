// What one call of the received-line handler works on: the tables, its own state, the
// station's settings and screen state as they are, the clock texts of the moment, its screen
// and the parts of other subsystems it hands packets to.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/decode/decode_links.h"
#include "station/decode/decode_state.h"
#include "station/tables/tables_data.h"

namespace station {

// The clock texts of the moment a line is decoded.
struct DecodeClock {
  std::string received_time = "010000";  // DDHHMM of the PC clock
  std::string time_stamp = "010000/";    // the own time stamp: DDHHMM and "z" or "/"
  double seconds = 0;                    // seconds since midnight
  std::string time_text = "00:00:00";    // hh:mm:ss
  std::string date_text = "01-01-2000";  // mm-dd-yyyy
};

// What the header parser decided about a packet.
enum class HeaderAcceptance {
  kDropped,
  kAccepted,
  kMicE,  // information led by byte 28 or 29: taken whatever the filters say
};

// The parsed header of an accepted packet. Positions are 1-based columns of `line`.
struct PacketHeader {
  std::string line;         // the cleaned received line; decoders may rewrite it
  std::string sender;       // source callsign, blank-padded to 9
  std::string destination;  // destination callsign without SSID separator
  std::string dest_prefix;  // the first two characters of the destination
  long source_end = 0;
  long header_end = 0;
  long star_pos = 0;
  HeaderAcceptance acceptance = HeaderAcceptance::kDropped;

  // The information field (everything after the header end).
  std::string_view Info() const {
    const auto start = static_cast<std::size_t>(std::max(0L, header_end));
    return start >= line.size() ? std::string_view() : std::string_view(line).substr(start);
  }
  // Information character k (1-based); '\0' past the end. Every row of the report table asks
  // these, so they are made here.
  char InfoAt(long k) const {
    const long col = header_end + k;
    if (k < 1 || col < 1 || static_cast<std::size_t>(col) > line.size()) return '\0';
    return line[static_cast<std::size_t>(col - 1)];
  }
  long InfoLength() const { return std::max(0L, static_cast<long>(line.size()) - header_end); }
  // No digipeater has repeated the packet.
  bool HeardDirect() const { return star_pos == 0 || star_pos <= source_end; }
};

struct DecodeContext {
  Tables& tables;
  DecodeState& state;
  const Settings& settings;
  const ScreenState& screen_state;
  const DecodeClock& clock;
  DecodeScreen& screen;
  const DecodeCollaborators& links;
};

// ---- What the decoder reads of the settings and the screen --------------------------------

// Asked several times a line: compared as views, the length first, so nearly every answer is
// one compare of lengths and a few bytes.
inline bool ViewModeShown(const ScreenState& s) {
  return std::string_view(s.display_name) == "VIEW";
}
inline bool PlotsShown(const ScreenState& s) {
  return std::string_view(s.display_name).starts_with("PLOT");
}
inline bool TelemetryPageShown(const ScreenState& s) {
  return std::string_view(s.display_name) == "TLM";
}
inline bool TextOnly(const ScreenState& s) {
  return s.text_mode;
}
inline bool StationHooked(const Tables& t) {
  return t.kept.hooked_station >= 0;
}
// The numeric settings count by their whole part, as the configuration file means them.
inline bool MasterOrSlave(const Settings& s) {
  return std::trunc(s.lan_mode) != 0;
}
inline bool AeaTnc(const Settings& s) {
  return std::trunc(s.tnc_type) == tnc_type::kAea;
}
inline bool DfjrOnTncPort(const Settings& s) {
  return s.df_setup_unit == df_unit::kSetupDfjr;
}

// ---- Report counts ------------------------------------------------------------------------

// Kinds counted outside the report table (capabilities used by several decoders).
namespace report_kind {
inline constexpr std::string_view kMorse = "Morse";
}  // namespace report_kind

// Counts a report of `kind` as decoded or as not decoded (its part is missing).
void CountReport(DecodeContext& ctx, std::string_view kind, bool decoded);

// Hands a report to a part of another subsystem when the station has it, and counts the report
// either way. Returns true when the part was there.
template <typename Part, typename Call>
bool HandTo(DecodeContext& ctx, std::string_view kind, Part* part, Call&& call) {
  if (part != nullptr) call(*part);
  CountReport(ctx, kind, part != nullptr);
  return part != nullptr;
}

}  // namespace station
