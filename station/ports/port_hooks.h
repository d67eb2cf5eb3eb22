// Wiring of the ports and the TNC link into the station program: one object that owns the
// link, and the hooks of the spine it fills.
#pragma once

#include <memory>

#include "platform/app/platform.h"
#include "station/core/screen/screen.h"
#include "station/core/spine/hooks.h"
#include "station/state/station_state.h"
#include "station/ports/port_screen.h"
#include "station/ports/tnc_link.h"

namespace station {

class StationPorts {
 public:
  StationPorts(platform::Platform& platform, StationState& state, Screen& screen);

  TncLink& Link() { return *link_; }
  // Start-up: opens the ports and initialises the TNC.
  void OpenPortsAndInitTnc();

 private:
  platform::Platform& platform_;
  StationState& state_;
  ScreenForPorts port_screen_;
  std::unique_ptr<TncLink> link_;
};

// Fills tnc_port / second_port (the TNC port also gets its faults looked at, and a TNC that came
// back is initialised again), open_ports_and_init_tnc, restore_tnc (which sets
// state.loop.quit_requested to the operator's answer) and hsp_checks.
void InstallPortHooks(StationHooks& hooks, StationPorts& ports, StationState& state);

}  // namespace station
