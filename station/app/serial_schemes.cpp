/*
 * Registers the station's serial schemes on the platform; RunKova's callback does this before
 * RunStation builds the state and program.
 */
#include "station/app/wiring.h"
#include "station/core/state/settings.h"
#include "station/ports/devices/link_schemes.h"
#include "station/ports/devices/sim_scheme.h"

namespace station::app {

void RegisterSerialSchemes(platform::Platform& platform) {
  tncsim::RegisterSimScheme(platform);
  links::RegisterLinkSchemes(platform, kVersionText);
}

}  // namespace station::app
