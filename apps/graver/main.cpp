// graver: the map editor. A map named on the command line is opened at once.
#include "editor/ui/editor.h"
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
        editor.Run(options.rest.empty() ? std::string() : options.rest.front());
        return 0;
      });
}
