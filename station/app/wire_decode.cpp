#include "station/app/wiring.h"
#include "station/decode/decode_screen.h"
#include "station/decode/station_adapter.h"

namespace station::app {

// The seams are filled by the subsystems wired after this (the hooks keep a reference).
void WireDecode(WiringContext& c) {
  WireDecodeHooks(c.state, c.hooks, *c.seams, *c.platform.clock);
  InstallDecodeScreenSeams(*c.seams, c.screen);
}

}  // namespace station::app
