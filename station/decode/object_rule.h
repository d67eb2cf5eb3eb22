// The decoder's own rewrites of report forms into ordinary reports: objects ("*" or "_" at
// information character 10) and the compact "KOVA DE" beacons. Neither needs anything beyond
// the line and the tables, so the decoder's library owns them; the program and the batch
// decoder hand them to the decoder as its ObjectReports and CompactBeacons parts.
#pragma once

#include <string>

#include "station/decode/decode_context.h"
#include "station/decode/decode_links.h"

namespace station {

// An object posted by another station becomes a time-stamped report of the object itself:
//
//   W3XBA>KOVA,WIDE:HAMFEST  *092345z3900.24N/07652.56WEHamfest today
//   HAMFEST   >KOVA,WIDE:*092345z3900.24N/07652.56WEHamfest today   ...   <XBA>
//
// The reporting station's last three letters land in columns 76-80 of the object's record.
// Only objects with the primary symbol table ("/") are rewritten; others stay beacon texts of
// their sender.
class ObjectRule final : public ObjectReports {
 public:
  void Rewrite(DecodeContext& ctx, PacketHeader& header) override;
};

// "KOVA DE AB1CD 7!4903.50'07201.75(comment" becomes "AB1CD-7>KOVA:!4903.50N/07201.75Wcomment".
class CompactBeaconRewrite final : public CompactBeacons {
 public:
  void Expand(DecodeContext& ctx, std::string& line) override;
};

// The rewrite itself, for tests and the fuzz target.
std::string ExpandCompactBeacon(std::string_view line);

}  // namespace station
