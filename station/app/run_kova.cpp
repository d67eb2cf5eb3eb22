#include "station/app/run_kova.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/app/run_program.h"
#include "station/app/wiring.h"

namespace station::app {
namespace {

constexpr const char* kUsage =
    "  /XXX                  use the configuration file CFIG77d.XXX\n"
    "  /B                    load the backup at start-up\n"
    "  --prepare-only        create the station folders and shipped defaults, then exit\n"
    "  --decode [FILE]       decode monitor lines (FILE or standard input), one line out each\n"
    "      --tables          ... and print the tables at the end\n"
    "      --stats           ... and count the labels and report kinds (decoded or not)\n"
    "      --at \"YYYY-MM-DD HH:MM:SS\"   ... with the clock at that time\n";

bool Has(const std::vector<std::string>& args, const std::string& word) {
  return std::find(args.begin(), args.end(), word) != args.end();
}

// The shipped defaults: KOVA_SHARE in the environment, else the source tree's share/.
std::filesystem::path ShareDir() {
  if (const char* env = std::getenv("KOVA_SHARE"); env != nullptr && *env != '\0') return env;
  return KOVA_SHARE_DIR;
}

bool PrepareStationDir(const std::string& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return platform::StationDir(dir).Prepare(ShareDir(), error);
}

int PrepareOnly(const platform::Options& options) {
  std::string error;
  if (!PrepareStationDir(options.dir, error)) {
    std::cerr << "kova: cannot prepare " << options.dir << ": " << error << "\n";
    return 1;
  }
  return 0;
}

// The "/XXX" and "/B" switches (the platform leaves every argument it does not know in rest).
std::vector<std::string> SlashSwitches(const std::vector<std::string>& rest) {
  std::vector<std::string> out;
  for (const std::string& arg : rest) {
    if (!arg.empty() && arg[0] == '/') out.push_back(arg);
  }
  return out;
}

int RunStation(platform::Platform& platform, const platform::Options& options) {
  std::string error;
  if (!PrepareStationDir(options.dir, error)) {
    std::cerr << "kova: station directory " << options.dir << ": " << error << "\n";
  }
  auto state = std::make_unique<StationState>();
  auto program = std::make_unique<StationProgram>(platform, *state);
  program->Loop().StartUp(SlashSwitches(options.rest), options.keys.empty());
  program->Loop().Run();
  return 0;
}

}  // namespace

int RunKova(int argc, char** argv) {
  std::string error;
  if (const auto options = platform::ParseOptions(argc, argv, error)) {
    if (Has(options->rest, "--prepare-only")) return PrepareOnly(*options);
    if (Has(options->rest, "--decode")) return DecodeCommand(*options);
  }
  return platform::RunProgram(argc, argv, {"kova", "7.7", kUsage},
                              [](platform::Platform& platform, const platform::Options& options) {
                                RegisterSerialSchemes(platform);
                                return RunStation(platform, options);
                              });
}

}  // namespace station::app
