// The station program's main: the commands that need no screen (--prepare-only, --decode),
// then the platform, the station state, the screen, the subsystems and the main loop.
#pragma once

namespace station::app {

int RunKova(int argc, char** argv);

}  // namespace station::app
