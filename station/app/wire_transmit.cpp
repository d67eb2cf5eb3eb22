/*
 * Builds the transmit part on the TNC link and hands it to the hooks, the traffic tick and the
 * decoder links, so it runs after WirePorts and before WireDecode; without ports nothing is wired.
 */
#include "station/app/wiring.h"
#include "station/ports/port_hooks.h"
#include "station/transmit/station_transmit.h"

namespace station::app {

void WireTransmit(WiringContext& c) {
  if (c.ports == nullptr) return;  // transmitting needs the TNC link
  auto& services = c.Make<StationTransmitServices>(c.platform, c.state, c.screen, c.hooks);
  auto& transmit =
      c.Make<StationTransmit>(c.platform, c.state, c.screen, c.ports->Link(), services);
  transmit.InstallHooks(c.hooks);
  transmit.ChainPeriodicSteps(c.hooks);
  c.traffic_time_tick = [&transmit] { transmit.TrafficTimeTick(); };
  c.decode_links.traffic = &transmit;
  c.decode_links.transmitter = &transmit;
}

}  // namespace station::app
