// graver: the map editor. A map named on the command line is opened at once. The digitizer is
// opened on the program's serial ports (where "sim-dgtz:FILE" is the stand-in tablet) and the
// mouse, when the driver reports one, is the pointer.
#include <iostream>
#include <memory>

#include "editor/sim/sim_tablet.h"
#include "editor/ui/editor.h"
#include "editor/ui/mouse_pointer.h"
#include "platform/app/host_platform.h"
#include "platform/app/run_program.h"

int main(int argc, char** argv) {
  return platform::RunProgram(
      argc, argv,
      {"graver",
       std::string(editor::kVersion),
       "  MAPFILE    a map to open at once (e.g. MAPS\\DC.MAP)\n",
       {}},
      [](platform::Platform& p, const platform::Options& options) {
        editor::Screen screen(*p.graphics, *p.text, *p.keyboard, *p.clock, *p.sound,
                              [&p] { p.Present(); });
        editor::Editor editor(screen, *p.files);
        const auto* host = dynamic_cast<platform::HostPlatform*>(&p);
        editor::TabletSerialPorts ports(*p.serial, host != nullptr ? host->devices : nullptr,
                                        *p.files, *p.clock);
        editor.SetSerialPorts(&ports);
        std::unique_ptr<editor::MousePointer> mouse;
        if (p.mouse != nullptr && p.mouse->Reset()) {
          mouse = std::make_unique<editor::MousePointer>(*p.mouse);
          editor.SetPointer(mouse.get());
        }
        const std::string map_name = options.rest.empty() ? std::string() : options.rest.front();
        if (!map_name.empty() && !p.files->Exists(editor.MapFileName(map_name))) {
          std::cerr << "graver: map " << editor.MapFileName(map_name) << " not found\n";
        }
        editor.Run(map_name);
        return 0;
      });
}
