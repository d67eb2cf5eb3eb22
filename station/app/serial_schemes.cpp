#include "station/app/wiring.h"
#include "station/ports/devices/sim_scheme.h"

namespace station::app {

void RegisterSerialSchemes(platform::Platform& platform) {
  tncsim::RegisterSimScheme(platform);
}

}  // namespace station::app
