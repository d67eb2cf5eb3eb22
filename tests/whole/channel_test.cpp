// The real kova binary on the demo station, with the stand-in TNC playing a log of today's
// channel: classic reports and the forms senders use now. After the log the stations stand at
// their positions with their overlay characters; the snapshot is compared with a golden image.
// Set KOVA_UPDATE_GOLDEN=1 to rewrite the image after a deliberate change, and look at it.
#include <sys/wait.h>  // the exit status std::system reports

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/display/png_image.h"
#include "tests/whole/symbols_demo_map.h"

namespace {

namespace fs = std::filesystem;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

class TodaysChannel : public ::testing::Test {
 protected:
  void SetUp() override {
    binary = fs::path(Env("KOVA_BINARY_DIR")) / "kova";
    source = fs::path(Env("KOVA_SOURCE_DIR"));
    ASSERT_TRUE(fs::exists(binary)) << binary;
    dir = fs::temp_directory_path() /
          ("kova_whole_channel_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    fs::copy(source / "share" / "demo" / "station", dir, fs::copy_options::recursive);
    fs::copy_file(source / "tests" / "whole" / "channel_data" / "CHANNEL.LOG",
                  dir / "SYSTEM" / "CHANNEL.LOG");
    fs::create_directories(dir / "MAPS");
    fs::create_directories(dir / "MAPLISTS");
    std::ofstream(dir / "MAPS" / "DEMO.MAP", std::ios::binary) << station::testing::DemoMap();
    std::ofstream(dir / "MAPLISTS" / "MAPLIST.USA", std::ios::binary)
        << station::testing::DemoMapList();
    std::ofstream(dir / "one_minute.keys") << "wait 60\n";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  int Run() {
    const std::string command =
        "'" + binary.string() + "' --video headless --clock-start '2026-12-22 09:00:00' --dir '" +
        dir.string() + "' --port 'COM1=sim:SYSTEM\\CHANNEL.LOG,echo' --keys '" +
        (dir / "one_minute.keys").string() + "' --snapshot '" + (dir / "shot.png").string() +
        "' > '" + (dir / "run.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path binary, source, dir;
};

TEST_F(TodaysChannel, StationsOfTodaysFormsStandOnTheMap) {
  Run();
  std::string error;
  const auto shot = platform::ReadPng((dir / "shot.png").string(), error);
  ASSERT_TRUE(shot) << error;
  const fs::path golden = source / "tests" / "whole" / "channel_data" / "channel.png";
  if (!Env("KOVA_UPDATE_GOLDEN").empty())
    fs::copy_file(dir / "shot.png", golden, fs::copy_options::overwrite_existing);
  const auto expected = platform::ReadPng(golden.string(), error);
  ASSERT_TRUE(expected) << error;
  ASSERT_EQ(expected->width, shot->width);
  ASSERT_EQ(expected->height, shot->height);
  int differ = 0;
  for (int y = 0; y < shot->height; ++y) {
    for (int x = 0; x < shot->width; ++x) differ += expected->At(x, y) != shot->At(x, y);
  }
  EXPECT_EQ(differ, 0) << "the snapshot differs from " << golden << "; the run's output is in "
                       << (dir / "run.log");
}

}  // namespace
