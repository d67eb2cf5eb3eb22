// What one call of the received-line handler works on: the tables, its own state, the settings
// and screen flags of the moment, the clock stamps of the moment and the seams to the decoders
// and screen routines that live elsewhere.
#pragma once

#include <string>

#include "station/decode/decode_settings.h"
#include "station/decode/decode_state.h"
#include "station/tables/tables_data.h"

namespace station {

struct DecoderSeams;

// The clock texts of the moment a line is decoded.
struct DecodeClock {
  std::string received_time = "010000";  // DDHHMM of the PC clock
  std::string time_stamp = "010000/";    // the own time stamp: DDHHMM and "z" or "/"
  double seconds = 0;                    // seconds since midnight
  std::string time_text = "00:00:00";    // hh:mm:ss
  std::string date_text = "01-01-2000";  // mm-dd-yyyy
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
  int acceptance = 0;  // 0 dropped, 1 accepted, 99 Mic-E

  // The information field (everything after the header end).
  std::string_view Info() const;
  // Information character k (1-based); '\0' past the end.
  char InfoAt(long k) const;
  long InfoLength() const;
  // No digipeater has repeated the packet.
  bool HeardDirect() const { return star_pos == 0 || star_pos <= source_end; }
};

struct DecodeContext {
  Tables& tables;
  DecodeState& state;
  const DecodeSettings& settings;
  const DecoderSeams& seams;
  const DecodeClock& clock;
};

}  // namespace station
