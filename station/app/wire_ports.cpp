#include "station/app/wiring.h"
#include "station/decode/seams.h"
#include "station/ports/port_hooks.h"

namespace station::app {

void WirePorts(WiringContext& c) {
  auto& ports = c.Make<StationPorts>(c.platform, c.state, c.screen);
  c.ports = &ports;
  InstallPortHooks(c.hooks, ports, c.state);
  // Someone connected to the TNC: the operator talks to him in the TNC terminal.
  if (c.seams != nullptr) {
    c.seams->connect_notice = [&ports](DecodeContext&, std::string_view line) {
      ports.Link().TncTerminal("", line);
    };
  }
}

}  // namespace station::app
