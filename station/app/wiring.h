// Plugs the subsystems into the spine's hooks. Each Wire function lives in a file of its own,
// and CMake picks the real one when the subsystem's library is part of the build (otherwise a
// file that leaves the hooks at their defaults), so the program builds and runs at every stage.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/options.h"
#include "platform/app/platform.h"
#include "station/core/screen/screen.h"
#include "station/core/spine/hooks.h"
#include "station/decode/decode_links.h"

namespace station {
class StationMaps;
class StationPorts;
}  // namespace station

namespace station::app {

struct WiringContext {
  platform::Platform& platform;
  StationState& state;
  Screen& screen;
  StationHooks& hooks;
  // Objects the hooks refer to, kept alive for the whole run.
  std::vector<std::shared_ptr<void>> keep_alive;
  // What one subsystem's wiring leaves for the next (null while that subsystem is absent).
  StationMaps* maps = nullptr;
  StationPorts* ports = nullptr;
  // The parts the decoder hands packets to, filled by the subsystems wired before it.
  DecodeCollaborators decode_links{};
  // The traffic log's time-tick line for the hour tick (empty while messages are absent).
  std::function<void()> traffic_time_tick{};

  template <typename T, typename... Args>
  T& Make(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    keep_alive.push_back(object);
    return *object;
  }
};

// Serial device schemes beside the real ports ("sim:" for the stand-in TNC).
void RegisterSerialSchemes(platform::Platform& platform);

// In this order: maps, symbols, ports, transmit, decode, then the tables' periodic steps.
void WireSubsystems(WiringContext& context);
// Runs the hour tick and the ALL-list log save after the periodic steps wired so far.
void WirePeriodicTables(WiringContext& context);

// One per subsystem; each does nothing when its subsystem is not part of the build.
void WireMaps(WiringContext& context);
void WireSymbols(WiringContext& context);
void WirePorts(WiringContext& context);
void WireDecode(WiringContext& context);
void WireTransmit(WiringContext& context);

// `kova --decode ...`; 2 when the batch decoder is not part of the build.
int DecodeCommand(const platform::Options& options);

}  // namespace station::app
