// The program without its subsystems: every hook keeps its default.
#include "station/app/wiring.h"

namespace station::app {

void RegisterSerialSchemes(platform::Platform&) {}

void WireSubsystems(WiringContext&) {}

}  // namespace station::app
