// The frame of a program's main: parses the shared options, answers --help and --version,
// builds the platform, runs the program, and ends it the same way every time.
//
//   int main(int argc, char** argv) {
//     return platform::RunProgram(argc, argv, {"kova", "7.7"},
//                                 [](platform::Platform& p, const platform::Options& o) {
//                                   return station::Run(p, o.rest);
//                                 });
//   }
//
// Exit status: what the body returns; 0 when the key script ran out (EndOfScript); 2 for a
// bad or unknown option, a platform that cannot start, or a headless run without a keys script
// (the message goes to stderr). The --snapshot file is written when the body returns or the
// script ends.
#pragma once

#include <functional>
#include <string>

#include "platform/app/platform.h"

namespace platform {

struct ProgramInfo {
  std::string name;        // "kova"
  std::string version;     // "7.7"
  std::string usage;       // extra help lines about the program's own arguments
  ProgramOptions options;  // the options the program reads from `rest`
};

int RunProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<int(Platform&, const Options&)>& body);

}  // namespace platform
