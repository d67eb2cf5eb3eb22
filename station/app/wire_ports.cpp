#include "station/app/wiring.h"
#include "station/ports/port_hooks.h"

namespace station::app {
namespace {

// Someone connected to the TNC: the operator talks to him in the TNC terminal.
class TncTerminalNotices final : public ConnectNotices {
 public:
  explicit TncTerminalNotices(StationPorts& ports) : ports_(ports) {}
  void ConnectNotice(std::string_view line) override { ports_.Link().TncTerminal("", line); }

 private:
  StationPorts& ports_;
};

}  // namespace

void WirePorts(WiringContext& c) {
  auto& ports = c.Make<StationPorts>(c.platform, c.state, c.screen);
  c.ports = &ports;
  InstallPortHooks(c.hooks, ports, c.state);
  c.decode_links.connect_notices = &c.Make<TncTerminalNotices>(ports);
}

}  // namespace station::app
