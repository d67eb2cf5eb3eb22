#include "station/app/wiring.h"

#include "station/core/spine/periodic_tables.h"

namespace station::app {

void WireSubsystems(WiringContext& context) {
  WireMaps(context);
  WireSymbols(context);
  WirePorts(context);
  WireTransmit(context);
  WireDecode(context);
  WirePeriodicTables(context);
}

void WirePeriodicTables(WiringContext& c) {
  StationState& state = c.state;
  StationHooks& hooks = c.hooks;
  platform::Platform& platform = c.platform;
  c.hooks.periodic_tasks = [&state, &hooks, &platform, before = c.hooks.periodic_tasks,
                            traffic_tick = c.traffic_time_tick] {
    if (before) before();
    // The transmit part rebuilds the stamps in its steps; without it they are made here.
    if (!hooks.build_clock_stamps) DefaultClockStamps(state, platform.clock->Now());
    HourTickStep(state, traffic_tick);
    if (platform.files) AllListLogStep(state, *platform.files);
  };
}

}  // namespace station::app
