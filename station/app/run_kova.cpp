#include "station/app/run_kova.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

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
    "      --station-filter  ... with the station's destination filter, not the open channel\n"
    "      --at \"YYYY-MM-DD HH:MM:SS\"   ... with the clock at that time\n";

bool Has(const std::vector<std::string>& args, const std::string& word) {
  return std::find(args.begin(), args.end(), word) != args.end();
}

// The shipped defaults: KOVA_SHARE in the environment, else the source tree's share/.
std::filesystem::path ShareDir() {
  if (const char* env = std::getenv("KOVA_SHARE"); env != nullptr && *env != '\0') return env;
  return KOVA_SHARE_DIR;
}

const platform::ProgramOptions kOptions = {
    {"--prepare-only", "--decode", "--tables", "--stats", "--station-filter"}, {"--at"}};

// The sample maps a new station gets: KOVA_MAPS in the environment, else those of the build.
std::filesystem::path SampleMapsDir() {
  if (const char* env = std::getenv("KOVA_MAPS"); env != nullptr && *env != '\0') return env;
  return KOVA_SAMPLE_MAPS_DIR;
}

// A source checkout is not a station: its folders would be scattered among the sources.
bool IsSourceCheckout(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::exists(dir / "CMakeLists.txt", ec) &&
         std::filesystem::is_directory(dir / "station", ec);
}

// Makes the station directory ready: its folders and shipped defaults, and for a new station
// the sample maps. A new station is announced before anything is created. False (with the
// message on stderr) when the program cannot go on.
bool PrepareStationDir(const platform::Options& options) {
  const std::filesystem::path dir = options.dir;
  if (!options.dir_given && IsSourceCheckout(dir)) {
    std::cerr << "kova: this folder is a source checkout, not a station directory; name one with "
                 "--dir DIR\n";
    return false;
  }
  const platform::StationDir station(dir);
  const bool is_new = !station.Exists("SYSTEM");
  if (is_new) std::cerr << "kova: new station directory " << options.dir << "\n";
  std::string error;
  if (!station.Prepare(ShareDir(), error) ||
      (is_new && !station.AddSampleMaps(SampleMapsDir(), error))) {
    std::cerr << "kova: station directory " << options.dir << ": " << error << "\n";
    return false;
  }
  return true;
}

// Help and version need no station; an option the programs refuse is reported by RunProgram.
bool WantsStation(const std::optional<platform::Options>& options) {
  return options && !options->help && !options->version;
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
  auto state = std::make_unique<StationState>();
  auto program = std::make_unique<StationProgram>(platform, *state);
  program->Loop().StartUp(SlashSwitches(options.rest), options.keys.empty());
  program->Loop().Run();
  return 0;
}

}  // namespace

int RunKova(int argc, char** argv) {
  std::string error;
  const auto parsed = platform::ParseOptions(argc, argv, error, kOptions);
  if (WantsStation(parsed)) {
    if (Has(parsed->rest, "--decode")) return DecodeCommand(*parsed);
    if (!PrepareStationDir(*parsed)) return 1;
    if (Has(parsed->rest, "--prepare-only")) return 0;
  }
  return platform::RunProgram(argc, argv, {"kova", "7.7", kUsage, kOptions},
                              [](platform::Platform& platform, const platform::Options& options) {
                                RegisterSerialSchemes(platform);
                                return RunStation(platform, options);
                              });
}

}  // namespace station::app
