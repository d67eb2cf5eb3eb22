// The standalone stand-in TNC's connection to the outside: a pseudo-terminal under a symlink, or
// a TCP port on 127.0.0.1. This is the only file of the tool that knows POSIX.
#pragma once

#include <string>
#include <string_view>

#include "station/ports/devices/peer_sims.h"

namespace tncsim {

// Local time of day in seconds, with fractions.
double LocalSecondsSinceMidnight();

// Serves the TNC (or the KISS TNC or feed server) on a new pty linked as `link` until SIGINT or
// SIGTERM. SIGUSR1 "unplugs" it: the pty is closed (the other end sees a hang-up) and after
// `replug_delay_s` a new one is made under the same link. Returns the exit status.
int RunPty(const std::string& link, Peer& tnc, double replug_delay_s);

// Serves the TNC to one TCP client at a time on 127.0.0.1:`port` (0 picks a free port); prints
// "LISTENING 127.0.0.1:PORT" on stdout once it accepts.
int RunTcp(int port, Peer& tnc);

}  // namespace tncsim
