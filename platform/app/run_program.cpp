/*
 * Takes a program from its argument list to an exit status in a fixed order: parse, answer help or
 * version, build the platform, run the body, finish. Each early return comes before the body, so
 * Finish is reached only with a platform that was built. The stages share one error string,
 * printed after the program's name.
 */
#include "platform/app/run_program.h"

#include <iostream>

namespace platform {

int RunProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<int(Platform&, const Options&)>& body) {
  std::string error;
  const auto options = ParseOptions(argc, argv, error, info.options);
  if (!options) {
    std::cerr << info.name << ": " << error << "\n" << OptionsHelp(info.name) << info.usage;
    return 2;
  }
  if (options->help) {
    std::cout << OptionsHelp(info.name) << info.usage;
    return 0;
  }
  if (options->version) {
    std::cout << info.name << " " << info.version << "\n";
    return 0;
  }
  auto platform = MakePlatform(*options, error);
  if (!platform) {
    std::cerr << info.name << ": " << error << "\n";
    return 2;
  }
  // Without a window only a keys script can drive the program; say so rather than end at once.
  if (platform->headless && options->keys.empty()) {
    std::cerr << info.name
              << ": no keys script: nothing to do headless; use --keys FILE or a display\n";
    return 2;
  }
  int status = 0;
  // Any exception other than EndOfScript leaves this function, and Finish is then not called.
  try {
    status = body(*platform, *options);
  } catch (const EndOfScript&) {
    status = 0;
  }
  if (!platform->Finish(error)) {
    std::cerr << info.name << ": " << error << "\n";
    // A nonzero status from the body is kept; a failed Finish only turns 0 into 1.
    if (status == 0) status = 1;
  } else if (!platform->snapshot_at_end.empty()) {
    std::cout << info.name << ": wrote the screen to " << platform->snapshot_at_end << "\n";
  }
  return status;
}

}  // namespace platform
