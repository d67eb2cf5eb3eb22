/*
 * Ties the station's hooks to its serial ports and the TNC link. The constructor builds the link
 * from platform services and two callbacks, and InstallPortHooks then points the hooks at that
 * link and at the ports kept in the station state. Callbacks and hooks hold references, so the
 * platform, the state and the StationPorts must outlive them.
 */
#include "station/ports/port_hooks.h"

#include "station/ports/port_setup.h"

namespace station {

StationPorts::StationPorts(platform::Platform& platform, StationState& state, Screen& screen)
    : platform_(platform), state_(state), port_screen_(screen, platform) {
  platform::StationDir* files = platform.files.get();
  TncLinkDeps deps{state,   port_screen_, *platform.clock, *platform.keyboard, nullptr, nullptr,
                   nullptr, nullptr,      nullptr};
  deps.read_file = [files](const std::string& name) -> std::optional<std::string> {
    if (files == nullptr) return std::nullopt;
    return files->ReadFile(name);
  };
  // The Meteor-scatter UNPROTO command is addressed to the first queued outgoing message.
  deps.first_queued_message = [&state]() -> std::string {
    // Read at each call, so the answer follows the queue; messages are counted from 1, and an
    // empty queue gives an empty string.
    const MessageState& messages = state.messages;
    return messages.outgoing_count >= 1 ? messages.outgoing[1].text : std::string();
  };
  link_ = std::make_unique<TncLink>(std::move(deps));
}

void StationPorts::OpenPortsAndInitTnc() {
  if (!platform_.serial) return;
  OpenPorts({state_, port_screen_, *platform_.serial, *platform_.clock, *link_});
}

void InstallPortHooks(StationHooks& hooks, StationPorts& ports, StationState& state) {
  hooks.tnc_port = [&ports, &state]() -> platform::SerialPort* {
    // Faults are handled before the pointer is fetched, so the caller gets the port as the check
    // left it.
    ports.Link().CheckPorts();
    return state.ports.tnc_port.get();
  };
  hooks.second_port = [&ports, &state]() -> platform::SerialPort* {
    // Without a TNC the device port's faults are looked at here instead.
    if (!state.ports.tnc_port) ports.Link().CheckPorts();
    return state.ports.device_port.get();
  };
  hooks.open_ports_and_init_tnc = [&ports] { ports.OpenPortsAndInitTnc(); };
  hooks.restore_tnc = [&ports, &state] { state.loop.quit_requested = ports.Link().RestoreTnc(); };
  hooks.hsp_checks = [&ports] { ports.Link().HspChecks(); };
}

}  // namespace station
