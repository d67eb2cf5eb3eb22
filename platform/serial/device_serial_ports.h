// COM1-COM4 mapped onto devices. A device is a host path ("/dev/ttyUSB0", a pty),
// "tcp:HOST:PORT" (a network serial server), or "SCHEME:TEXT" for a scheme a program added
// (the stand-in TNC's "sim:"); the factory of a scheme gets the text after its colon.
// Defaults: COM1-COM4 = /dev/ttyS0-/dev/ttyS3.
#pragma once

#include <map>
#include <string>

#include "platform/app/platform.h"

namespace platform {

class DeviceSerialPorts : public SerialPorts {
 public:
  explicit DeviceSerialPorts(Clock& clock);

  std::unique_ptr<SerialPort> Open(std::string_view com_name, const SerialSettings& settings,
                                   std::string& error) override;

  // com is "COM1".."COM4" (a colon and any case are accepted).
  void SetDevice(std::string_view com, const std::string& device,
                 NameOrigin origin = NameOrigin::kUser);
  std::string Device(std::string_view com) const;
  // The scheme of the device ("tcp", "kiss", ...), "tty" for a host path.
  std::string DeviceKind(std::string_view com) const override;
  void AddScheme(const std::string& scheme, SerialDeviceFactory factory);
  // What opens a device with no scheme (a host path).
  void SetPathFactory(SerialDeviceFactory factory) { path_factory_ = std::move(factory); }

 private:
  Clock& clock_;
  std::map<std::string, std::string> devices_;
  std::map<std::string, NameOrigin> origins_;
  std::map<std::string, SerialDeviceFactory> schemes_;
  SerialDeviceFactory path_factory_;
};

}  // namespace platform
