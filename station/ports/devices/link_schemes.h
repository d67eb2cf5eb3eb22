// Adds the KISS TNC and feed server devices to a program's platform:
//   --port COM1=kiss:/dev/ttyUSB0[,BAUD]     a KISS TNC on a serial line (default 9600 baud)
//   --port COM1=kiss-tcp:HOST:PORT           a software TNC or network KISS server
//   --port COM1=feed:HOST:PORT[,filter=TEXT] a network feed server (PLATFORM.INI PASSCODE=)
// Each presents the text-mode TNC to the station (kiss_port.h, feed_port.h) and comes back by
// itself when its device or peer does.
#pragma once

#include <string>

#include "platform/app/platform.h"

namespace links {

inline constexpr int kKissDefaultBaud = 9600;

// `version` goes into the feed login ("vers kova 7.7e").
void RegisterLinkSchemes(platform::Platform& platform, const std::string& version);

}  // namespace links
