#include "station/ports/station_ports.h"

#include "station/ports/port_setup.h"

namespace station {

StationPorts::StationPorts(platform::Platform& platform, PortsEnv state, Screen& screen,
                           const MessageState& messages, OwnLocator& own_locator)
    : platform_(platform), state_(state), port_screen_(screen, platform) {
  platform::StationDir* files = platform.files.get();
  TncLinkDeps deps{state,   port_screen_, *platform.clock, *platform.keyboard, nullptr, nullptr,
                   nullptr, nullptr,      nullptr};
  deps.read_file = [files](const std::string& name) -> std::optional<std::string> {
    if (files == nullptr) return std::nullopt;
    return files->ReadFile(name);
  };
  deps.first_queued_message = [&messages]() -> std::string {
    return messages.outgoing_count >= 1 ? messages.outgoing[1].text : std::string();
  };
  deps.own_grid_square = [&own_locator] { return own_locator.OwnLocatorText(); };
  link_ = std::make_unique<TncLink>(std::move(deps));
}

platform::SerialPort* StationPorts::TncPort() {
  link_->CheckPorts();
  return state_.ports.tnc_port.get();
}

platform::SerialPort* StationPorts::SecondPort() {
  if (!state_.ports.tnc_port) link_->CheckPorts();
  return state_.ports.device_port.get();
}

void StationPorts::OpenPortsAndInitTnc() {
  if (!platform_.serial) return;
  OpenPorts({state_, port_screen_, *platform_.serial, *platform_.clock, *link_});
}

}  // namespace station
