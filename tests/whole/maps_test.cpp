// Runs the real kova binary headless on a new station, which gets the sample maps the build
// made from the installed geographic data, and checks that each view shows the map the map list
// chooses for it: the map lines of the screen are those of the golden PNGs of the maps' own
// snapshot test (stations, cursor and texts drawn over them are allowed for).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/display/png_image.h"
#include "tests/whole/testing/whole_run.h"

namespace {

namespace fs = std::filesystem;

using whole::Env;

class MapsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path build = Env("KOVA_BINARY_DIR");
    source_ = Env("KOVA_SOURCE_DIR");
    kova_ = build / "kova";
    ASSERT_TRUE(fs::exists(kova_)) << kova_;
    if (!fs::exists("/usr/share/marble/data/mwdbii/PCOAST.PNT")) {
      GTEST_SKIP() << "marble-qt-data is not installed";
    }
    dir_ = whole::UniqueTempPath("kova_whole_maps_");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Shell(const std::string& command) { return whole::RunCommand(command); }
  int RunKova(const std::string& keys) {
    return Shell("cd '" + dir_.string() + "' && '" + kova_.string() + "' --video headless --dir '" +
                 dir_.string() + "' --keys '" +
                 (source_ / "tests" / "whole" / "data" / keys).string() + "' >> '" +
                 (dir_ / "run.log").string() + "' 2>&1");
  }

  // Replaces line `number` (1-based) of the CR LF configuration file.
  void SetConfigLine(int number, const std::string& text) {
    const fs::path path = dir_ / "CFIG77d.KOV";
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string all = s.str(), out;
    int line = 1;
    std::size_t start = 0;
    while (start < all.size()) {
      std::size_t end = all.find("\r\n", start);
      if (end == std::string::npos) end = all.size();
      out += (line == number ? text : all.substr(start, end - start)) + "\r\n";
      start = end + 2;
      ++line;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << out;
  }

  // Of the golden's map-line pixels (coasts and water 11, streams 3, borders 6) between the
  // top row and the prompt row, the share the snapshot has in the same colour.
  double LinesMatching(const std::string& snapshot, const std::string& golden) {
    std::string error;
    const auto shot = platform::ReadPng((dir_ / snapshot).string(), error);
    EXPECT_TRUE(shot) << error;
    const auto want = platform::ReadPng(
        (source_ / "station" / "maps" / "tests" / "data" / golden).string(), error);
    EXPECT_TRUE(want) << error;
    if (!shot || !want || shot->height != want->height) return 0;
    int lines = 0, same = 0;
    for (int y = 14; y < 308; ++y) {
      for (int x = 0; x < 640; ++x) {
        const int c = want->ColourAt(x, y);
        if (c != 11 && c != 3 && c != 6) continue;
        ++lines;
        same += shot->ColourAt(x, y) == c;
      }
    }
    EXPECT_GT(lines, 300) << golden;
    return lines ? static_cast<double>(same) / lines : 0;
  }

  fs::path source_, kova_, dir_;
};

TEST_F(MapsRun, StartsOnTheUsaAndZoomsToTheMapsTheListChooses) {
  // A new station gets the build's sample maps on its first start.
  ASSERT_EQ(RunKova("maps_firstrun.keys"), 0);
  ASSERT_TRUE(fs::exists(dir_ / "MAPLISTS" / "MAPLIST.USA"));
  ASSERT_TRUE(fs::exists(dir_ / "CFIG77d.KOV"));
  // The views of the number keys: 3 Washington and Baltimore at 16, 5 at 64.
  SetConfigLine(44, "39.1,76.9,16");
  SetConfigLine(45, "39.1,77,64");
  ASSERT_EQ(RunKova("maps_zoom.keys"), 0);
  EXPECT_GT(LinesMatching("maps_usa.png", "usa_1024.png"), 0.9);
  EXPECT_GT(LinesMatching("maps_dc64.png", "dc_64.png"), 0.9);
  EXPECT_GT(LinesMatching("maps_dc16.png", "dc_16.png"), 0.9);
  // PgUp doubles the range: the range-16 local map gives way to a wider one.
  EXPECT_LT(LinesMatching("maps_dc32.png", "dc_16.png"), 0.5);
}

}  // namespace
