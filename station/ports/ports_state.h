// The open ports, the TNC mode and the port start marks.
#pragma once

namespace station {

struct PortsState {};

}  // namespace station
