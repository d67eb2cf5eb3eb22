// A station wired as kova wires it, on the headless platform, in a station directory of its
// own that goes when the station does.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/app/headless_platform.h"
#include "station/app/wiring.h"
#include "station/state/station_state.h"

namespace station::app {

class WiredStation {
 public:
  // `real_fonts`: the console fonts when installed (for pictures a person looks at).
  explicit WiredStation(const platform::DateTime& start, const std::string& prefix = "kova_wired_",
                        bool real_fonts = false) {
    dir_ = std::filesystem::temp_directory_path() /
           (prefix + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir_ / "LOGS");
    platform::HeadlessConfig config;
    config.start = start;
    config.dir = dir_;
    config.end_when_keys_done = false;
    config.real_fonts = real_fonts;
    platform = platform::MakeHeadlessPlatform(config);
    state = std::make_unique<StationState>();
    program = std::make_unique<StationProgram>(*platform, *state);
  }
  ~WiredStation() {
    program.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  WiredStation(const WiredStation&) = delete;
  WiredStation& operator=(const WiredStation&) = delete;

  std::filesystem::path Dir() const { return dir_; }

  std::unique_ptr<platform::HeadlessPlatform> platform;
  std::unique_ptr<StationState> state;
  std::unique_ptr<StationProgram> program;

 private:
  std::filesystem::path dir_;
};

}  // namespace station::app
