// Third-party packets: an information field of "}" and a whole monitor line, passed on by a
// gateway. The inner line is decoded as if heard, under its own source; the gateway stays in
// its path, marked as having repeated it.
//
//   W1GATE>APRS,WIDE2-1:}AB1CD>APDR16,TCPIP,W1GATE*:=4903.50N/07201.75W-
//   -> AB1CD>APDR16,TCPIP,W1GATE*:=4903.50N/07201.75W-
//   W1GATE>APRS:}AB1CD>APDR16,TCPIP*:>On the air   ->  AB1CD>APDR16,TCPIP*,W1GATE*:>On the air
#pragma once

#include <string>

namespace station::channel {

// Rewrites a third-party line into its inner line (nested ones too); true when it did. A line
// whose inner part has no header is left as it is.
bool UnwrapThirdParty(std::string& line);

}  // namespace station::channel
