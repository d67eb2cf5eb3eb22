// Runs the real kova binary headless on a configured station directory: FILE Load, FILE Save,
// the backup at quit and "/B" at start-up, checked in the files a user would find.
#include <sys/wait.h>  // the exit status std::system reports

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/display/png_image.h"
#include "tests/whole/symbols_demo_map.h"

namespace {

namespace fs = std::filesystem;

std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? v : fallback;
}

class HistoryRun : public ::testing::Test {
 protected:
  void SetUp() override {
    binary = fs::path(Env("KOVA_BINARY_DIR", KOVA_CORE_BINARY_DIR)) / "kova";
    const fs::path whole =
        fs::path(Env("KOVA_SOURCE_DIR", KOVA_CORE_SOURCE_DIR)) / "tests" / "whole";
    data = whole / "history_data";
    core_data = whole / "data";
    ASSERT_TRUE(fs::exists(binary)) << binary;
    dir = fs::temp_directory_path() /
          ("kova_whole_history_" + std::to_string(std::random_device{}()));
    fs::remove_all(dir);
    ASSERT_EQ(Run(core_data / "core_firstrun.keys"), 0) << Read(dir.string() + ".log");
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const fs::path& keys, const std::string& extra = "") {
    const std::string command = "'" + binary.string() +
                                "' --video headless --clock-start '2026-03-10 10:00:00' --dir '" +
                                dir.string() + "' --keys '" + keys.string() + "' " + extra +
                                " > '" + (dir.string() + ".log") + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path binary, data, core_data, dir;
};

TEST_F(HistoryRun, LoadSaveQuitAndStartWithTheBackup) {
  fs::copy_file(data / "trip.bk", dir / "BAKS" / "TRIP.BK");
  ASSERT_EQ(Run(data / "load_save_quit.keys"), 0) << Read(dir.string() + ".log");

  const std::string out = Read(dir / "BAKS" / "OUT.BK");
  ASSERT_FALSE(out.empty()) << "FILE Save wrote nothing";
  // Another station's backup: its status line is an ordinary entry, its object a plain one.
  EXPECT_NE(out.find("\r\nl,W3TRIP    221400 >trip status\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\r\np,W3AAA     221401 @221401z3915.00N/07630.00W>090/045on the beltway\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("\r\np,W3OBJ     221403 *221403z"), std::string::npos);
  EXPECT_NE(out.find("\r\na,W3BBB-9>KOVA:beacon two\r\n"), std::string::npos);
  EXPECT_NE(out.find("\r\nh,W3AAA     , 2  5 , 999\r\n"), std::string::npos) << out;
  EXPECT_EQ(out.substr(0, 16), "c,39.25,76.5,16\r");
  // A save under its own name writes the beacon log beside it.
  EXPECT_FALSE(fs::is_empty(dir / "LOGS"));
  // The quit saved the same state as BACKUP.BK.
  EXPECT_EQ(Read(dir / "BAKS" / "BACKUP.BK"), out);

  // "/B" reloads it at start-up: saved again, the same stations and lists come out (the hour
  // tick of the new run has moved the HEARD LOG on).
  ASSERT_EQ(Run(data / "saveas.keys", "/B"), 0) << Read(dir.string() + ".log");
  const std::string again = Read(dir / "BAKS" / "AGAIN.BK");
  EXPECT_EQ(again.substr(0, again.find("\r\nr,")), out.substr(0, out.find("\r\nr,")));
  EXPECT_NE(again.find("\r\nh,W3AAA     , 2  5 "), std::string::npos) << again;
}

// The demo map and its list, a trip backup for the view and a track file: the replay draws
// both tracks over the map, compared with the golden picture.
TEST_F(HistoryRun, ReplayDrawsTheTracks) {
  fs::create_directories(dir / "MAPLISTS");
  std::ofstream(dir / "MAPS" / "DEMO.MAP", std::ios::binary) << station::testing::DemoMap();
  std::ofstream(dir / "MAPLISTS" / "MAPLIST.USA", std::ios::binary)
      << station::testing::DemoMapList();
  fs::copy_file(data / "trip.bk", dir / "BAKS" / "TRIP.BK");
  fs::copy_file(data / "TRACK.HST", dir / "HSTS" / "TRACK.HST");
  const fs::path shot = dir / "replay.png";
  ASSERT_EQ(Run(data / "replay.keys", "--snapshot '" + shot.string() + "'"), 0)
      << Read(dir.string() + ".log");

  const fs::path golden = data / "replay.png";
  if (std::getenv("KOVA_UPDATE_GOLDEN") != nullptr) {
    fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    return;
  }
  std::string error;
  const auto expected = platform::ReadPng(golden.string(), error);
  ASSERT_TRUE(expected) << error;
  const auto got = platform::ReadPng(shot.string(), error);
  ASSERT_TRUE(got) << error;
  ASSERT_EQ(got->height, expected->height);
  int differing = 0;
  for (int y = 0; y < expected->height; ++y) {
    for (int x = 0; x < expected->width; ++x)
      differing += got->ColourAt(x, y) != expected->ColourAt(x, y);
  }
  EXPECT_EQ(differing, 0) << "the replay differs from " << golden
                          << "; write it with KOVA_UPDATE_GOLDEN=1 and look at it";
}

}  // namespace
