#include "station/ports/station_ports.h"

#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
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
  RetryTncThatFailedToOpen();
  link_->CheckPorts();
  return state_.ports.tnc_port.get();
}

platform::SerialPort* StationPorts::SecondPort() {
  RetryDeviceThatFailedToOpen();
  if (!state_.ports.tnc_port) link_->CheckPorts();
  return state_.ports.device_port.get();
}

// A TNC that was not there at start-up (not plugged in, a server not up yet) is tried again
// as a lost one is; until it opens the failure stays on the device line with the time to the
// next try.
void StationPorts::RetryTncThatFailedToOpen() {
  PortsState& ports = state_.ports;
  if (ports.tnc_port || ports.tnc_open_failure.empty() || !platform_.serial) return;
  const double now = platform_.clock->SecondsSinceMidnight();
  const double left = ports.tnc_retry_s + ports.tnc_retry_wait_s - now;
  // Before midnight the mark lies ahead of the clock: then the try is due.
  if (left > 0 && now >= ports.tnc_retry_s) {
    ShowOpenFailure(left);
    return;
  }
  ports.tnc_retry_s = now;
  const Settings& s = state_.settings;
  std::string error;
  std::unique_ptr<platform::SerialPort> port = platform_.serial->Open(
      s.tnc_port_name, LineSettings(s.tnc_baud_text, kTncBufferBytes), error);
  if (!port) {
    ports.tnc_retry_wait_s = std::min(ports.tnc_retry_wait_s * 2, platform::kLongestRetry_s);
    port_screen_.ShowShortMessage(common::Left(" " + s.tnc_port_name + " not there", 20),
                                  colour::kRed);
    ShowOpenFailure(ports.tnc_retry_wait_s);
    return;
  }
  ports.tnc_port = std::shared_ptr<platform::SerialPort>(std::move(port));
  ports.tnc_open_failure.clear();
  ports.tnc_retry_wait_s = platform::kFirstRetry_s;
  state_.screen.tnc_port_failure.clear();
  link_->SetModemControl(3);
  link_->InitialiseTnc();
  port_screen_.DrawDeviceLine();
  port_screen_.ShowShortMessage(" " + s.tnc_port_name + " is back", colour::kGreen);
}

// A device on the second port that was not there at start-up is tried again the same way; the
// short message field says how it went.
void StationPorts::RetryDeviceThatFailedToOpen() {
  PortsState& ports = state_.ports;
  if (ports.device_port || ports.device_open_failure.empty() || !platform_.serial) return;
  const double now = platform_.clock->SecondsSinceMidnight();
  if (now >= ports.device_retry_s && now - ports.device_retry_s < ports.device_retry_wait_s) {
    return;
  }
  ports.device_retry_s = now;
  const Settings& s = state_.settings;
  std::string error;
  std::unique_ptr<platform::SerialPort> port = platform_.serial->Open(
      s.second_port_name, LineSettings(s.second_port_baud_text, kDeviceBufferBytes), error);
  if (!port) {
    ports.device_retry_wait_s = std::min(ports.device_retry_wait_s * 2, platform::kLongestRetry_s);
    port_screen_.ShowShortMessage(common::Left(" " + s.second_port_name + " not there", 20),
                                  colour::kRed);
    return;
  }
  ports.device_port = std::shared_ptr<platform::SerialPort>(std::move(port));
  ports.device_open_failure.clear();
  ports.device_retry_wait_s = platform::kFirstRetry_s;
  port_screen_.ShowShortMessage(" " + s.second_port_name + " is back", colour::kGreen);
}

void StationPorts::ShowOpenFailure(double retry_in_s) {
  const std::string text = OpenFailureText(state_.ports.tnc_open_failure, retry_in_s);
  if (text == state_.screen.tnc_port_failure) return;
  state_.screen.tnc_port_failure = text;
  port_screen_.DrawDeviceLine();
}

void StationPorts::OpenPortsAndInitTnc() {
  if (!platform_.serial) return;
  state_.ports.tnc_is_network_feed =
      platform_.serial->DeviceKind(state_.settings.tnc_port_name) == "feed";
  // A feed server carries the whole network, whose destinations follow no one station's rule.
  if (state_.ports.tnc_is_network_feed) state_.settings.open_channel = true;
  OpenPorts({state_, port_screen_, *platform_.serial, *platform_.clock, *link_});
}

}  // namespace station
