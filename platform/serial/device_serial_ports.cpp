/*
 * Opens serial ports by COM name through a table of device strings. Open looks up the device and
 * its origin, then hands both to a factory: the one registered for the device's scheme, or the
 * path factory when the device is a plain path. A scheme must be added before a device that uses
 * it is opened.
 */
#include "platform/serial/device_serial_ports.h"

#include <cctype>

#include "platform/serial/fake/fake_serial_port.h"

namespace platform {

DeviceSerialPorts::DeviceSerialPorts(Clock& clock) : clock_(clock) {
  for (int i = 1; i <= 4; ++i) {
    // Linux counts its ports from 0, so COM1 is /dev/ttyS0 and COM4 is /dev/ttyS3.
    devices_["COM" + std::to_string(i)] = "/dev/ttyS" + std::to_string(i - 1);
  }
}

void DeviceSerialPorts::SetDevice(std::string_view com, const std::string& device,
                                  NameOrigin origin) {
  // Both maps are keyed by the normalised name, as the lookups are, so a device and its origin
  // stay paired.
  devices_[NormalComName(com)] = device;
  origins_[NormalComName(com)] = origin;
}

std::string DeviceSerialPorts::Device(std::string_view com) const {
  const auto it = devices_.find(NormalComName(com));
  return it == devices_.end() ? std::string() : it->second;
}

void DeviceSerialPorts::AddScheme(const std::string& scheme, SerialDeviceFactory factory) {
  // Stored in lower case because SchemeOf returns lower case; adding a scheme again replaces its
  // factory.
  std::string key;
  for (const char c : scheme) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  schemes_[key] = std::move(factory);
}

namespace {

// A scheme is a word of two or more letters (and inner dashes, "sim-wx") before the first
// colon; a path never has one. Empty for a path.
std::string SchemeOf(const std::string& device) {
  const std::size_t colon = device.find(':');
  // A colon at index 1 does not count, so "C:" is taken as a path.
  bool has_scheme = colon != std::string::npos && colon >= 2;
  for (std::size_t i = 0; has_scheme && i < colon; ++i) {
    // A dash counts only between other characters: "sim-wx:1" has a scheme, "-sim:1" does not. Any
    // "/" before the colon also makes the device a path.
    const bool inner_dash = device[i] == '-' && i > 0 && i + 1 < colon;
    has_scheme = inner_dash || std::isalpha(static_cast<unsigned char>(device[i])) != 0;
  }
  std::string scheme;
  for (std::size_t i = 0; has_scheme && i < colon; ++i) {
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(device[i])));
  }
  return scheme;
}

}  // namespace

std::string DeviceSerialPorts::DeviceKind(std::string_view com) const {
  const std::string scheme = SchemeOf(Device(com));
  // A COM name without a device also gives "tty", since its empty device string has no scheme.
  return scheme.empty() ? "tty" : scheme;
}

std::unique_ptr<SerialPort> DeviceSerialPorts::Open(std::string_view com_name,
                                                    const SerialSettings& settings,
                                                    std::string& error) {
  const std::string com = NormalComName(com_name);
  const std::string device = Device(com);
  if (device.empty()) {
    error = com + ": is not a serial port (COM1: to COM4:)";
    return nullptr;
  }
  const std::string port_name = com + ":";
  const auto from = origins_.find(com);
  // The constructor records no origin, so a default port that SetDevice has not touched counts as
  // named by the user.
  const NameOrigin origin = from == origins_.end() ? NameOrigin::kUser : from->second;
  const std::string scheme = SchemeOf(device);
  if (!scheme.empty()) {
    const std::size_t colon = device.find(':');
    const auto it = schemes_.find(scheme);
    // A scheme registered with an empty factory is reported as unknown, not called.
    if (it == schemes_.end() || !it->second) {
      error = port_name + " device \"" + device + "\": unknown device type \"" + scheme + ":\"";
      return nullptr;
    }
    // Only the first colon splits: "sim-wx:a:b" passes "a:b" to the factory.
    auto port = it->second(port_name, device.substr(colon + 1), origin, settings, clock_, error);
    // The factory's own message is kept and this general one fills in only when error is empty, so
    // callers should pass error in empty.
    if (!port && error.empty()) error = port_name + " cannot open \"" + device + "\"";
    return port;
  }
  if (!path_factory_) {
    error = port_name + " cannot open " + device + ": no serial devices on this system";
    return nullptr;
  }
  auto port = path_factory_(port_name, device, origin, settings, clock_, error);
  if (!port && error.empty()) error = port_name + " cannot open " + device;
  return port;
}

}  // namespace platform
