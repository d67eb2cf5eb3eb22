// The Platform both builders fill: it owns the device mapping of the serial ports, so a
// program can add its own device schemes.
#pragma once

#include "platform/app/platform.h"
#include "platform/serial/device_serial_ports.h"

namespace platform {

class HostPlatform : public Platform {
 public:
  void AddSerialScheme(const std::string& scheme, SerialDeviceFactory factory) override;

  // The mapping behind `serial` (set by the builder, owned by `serial`).
  DeviceSerialPorts* devices = nullptr;
};

}  // namespace platform
