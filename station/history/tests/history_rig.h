// A station for the history tests: the whole state, a fake platform whose files live in a
// fresh station directory (HSTS, LOGS and BAKS made unless asked not to), the screen, the track
// history and the backup store, wired as the program wires them.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "station/core/screen/testing/fake_platform.h"
#include "station/history/backup_store.h"
#include "station/history/track_history.h"
#include "station/state/station_views.h"

namespace station::testing {

inline std::filesystem::path FreshStationDir(bool with_folders) {
  static int counter = 0;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("kova_history_" + std::string(info->name()) + "_" + std::to_string(std::random_device{}()) +
       "_" + std::to_string(++counter));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  if (with_folders) {
    for (const char* folder : {"HSTS", "LOGS", "BAKS"})
      std::filesystem::create_directory(dir / folder);
  }
  return dir;
}

inline std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct HistoryRig {
  explicit HistoryRig(bool with_folders = true)
      : dir(FreshStationDir(with_folders)),
        files_ready((platform.files = std::make_unique<platform::StationDir>(dir), true)),
        screen(platform, ScreenEnvOf(*state)),
        history(TrackHistoryEnvOf(*state), screen, platform.files.get()),
        backup(BackupEnvOf(*state), screen, *platform.clock, platform.files.get(), history, map) {
    state->transmit.stamps.day_hour_minute = "221830";
  }
  ~HistoryRig() { std::filesystem::remove_all(dir); }

  std::string File(const std::string& relative) const { return ReadHostFile(dir / relative); }
  bool Exists(const std::string& relative) const { return std::filesystem::exists(dir / relative); }
  std::string StatusRow() { return platform.text->RowText(state->screen.rows - 1); }

  // Counts the full redraws.
  struct CountingMap final : MapDrawer {
    int draws = 0;
    void SetScreenLines(int) override {}
    void LoadMapList() override {}
    void DrawMap() override { ++draws; }
  };

  FakePlatform platform;
  std::unique_ptr<StationState> state = std::make_unique<StationState>();
  std::filesystem::path dir;
  bool files_ready;
  Screen screen;
  TrackHistory history;
  CountingMap map;
  StationBackup backup;
};

}  // namespace station::testing
