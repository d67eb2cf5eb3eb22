/*
 * Passes a program's serial scheme to the device mapping, or drops it when no mapping is set.
 */
#include "platform/app/host_platform.h"

namespace platform {

void HostPlatform::AddSerialScheme(const std::string& scheme, SerialDeviceFactory factory) {
  if (devices != nullptr) devices->AddScheme(scheme, std::move(factory));
}

}  // namespace platform
