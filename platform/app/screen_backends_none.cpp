/*
 * Stands in for the window devices in a build without them: opening fails with a message that
 * names the headless alternative.
 */
#include "platform/app/screen_backends.h"

namespace platform {

bool WindowBackendBuilt() {
  return false;
}

std::optional<ScreenBackends> MakeWindowBackends(const std::string&, int, int, Clock&, bool,
                                                 std::string& error) {
  error = "this build has no window backend (configure with -DKOVA_SDL=ON); use --video headless";
  return std::nullopt;
}

}  // namespace platform
