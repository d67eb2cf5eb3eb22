#include "station/app/wiring.h"
#include "station/ports/port_hooks.h"

namespace station::app {

void WirePorts(WiringContext& c) {
  auto& ports = c.Make<StationPorts>(c.platform, c.state, c.screen);
  c.ports = &ports;
  InstallPortHooks(c.hooks, ports, c.state);
}

}  // namespace station::app
