// A station with the maps on the test platform: a temporary station directory with MAPS and
// MAPLISTS, the screen, and map files made with the shared writer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "mapfile/map_file.h"
#include "platform/files/station_dir.h"
#include "station/core/screen/screen.h"
#include "station/core/screen/testing/fake_platform.h"
#include "station/maps/station_maps.h"
#include "station/maps/testing/fake_map_links.h"
#include "station/state/station_views.h"

namespace station::testing {

// SetUp builds from the bottom up: directories, file access, screen, then the maps, which hold on
// to what came before. A test writes its files after that and has the maps read them.
class MapsFixture : public ::testing::Test {
 public:
  void SetUp() override {
    std::random_device random;
    // The test's name and a random number keep tests that run at the same time out of each other's
    // directory.
    dir_ = std::filesystem::temp_directory_path() /
           ("kova_maps_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(random()));
    std::filesystem::create_directories(dir_ / "MAPS");
    std::filesystem::create_directories(dir_ / "MAPLISTS");
    platform_.files = std::make_unique<platform::StationDir>(dir_);
    screen_ = std::make_unique<Screen>(platform_, ScreenEnvOf(state_));
    screen_->Relayout();
    maps_ =
        std::make_unique<StationMaps>(platform_, MapsEnvOf(state_), *screen_, map_links_.Links());
    // The reason for ending is recorded in ended_ and the test process goes on running.
    map_links_.end_program = [this](const std::string& why) { ended_ = why; };
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw, so a file that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(dir_, ec);
  }

  void WriteFile(const std::string& relative, const std::string& bytes) {
    std::filesystem::create_directories((dir_ / relative).parent_path());
    // Binary mode keeps "\r\n" and the map bytes as given on every platform, and trunc lets a test
    // replace an earlier file.
    std::ofstream out(dir_ / relative, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  // A map of one feature per entry of `features` (colour, points in dots) and some labels.
  static std::string MapBytes(
      double lat0, double lon0, double ppd,
      const std::vector<std::pair<int, std::vector<mapfile::Record>>>& features,
      const std::vector<mapfile::Label>& labels = {}) {
    mapfile::MapData map = mapfile::NewMap(lat0, lon0, ppd);
    // NewMap's own records and names are dropped so that the two lists can be built in step: one
    // name for each header record. A feature {5, {{10, 50}, {90, 50}}} becomes (0, 5), (10, 50),
    // (90, 50), and (0, 0) with its marker name closes the file.
    map.records.clear();
    map.names.clear();
    for (const auto& [colour, points] : features) {
      map.records.push_back({0, static_cast<std::int16_t>(colour)});
      map.names.push_back("F");
      map.records.insert(map.records.end(), points.begin(), points.end());
    }
    map.records.push_back({0, 0});
    map.names.emplace_back(mapfile::kEndMarkerName);
    map.labels = labels;
    return mapfile::WriteMap(map);
  }

  // A map list: default view, then one entry a line ("NAME,lat,lon,range").
  static std::string ListBytes(const std::string& lat, const std::string& lon,
                               const std::string& range, const std::vector<std::string>& entries,
                               const std::string& fourth = " 0 ,Reserved") {
    // The first three lines are the default latitude, longitude and range, and the entries follow
    // the "* BEGIN *" line.
    std::string s =
        lat + "\r\n" + lon + "\r\n" + range + "\r\n" + fourth + "\r\nfree text\r\n* BEGIN *\r\n";
    for (const auto& e : entries) s += e + "\r\n";
    return s;
  }

  int CountPixels(int colour) const {
    int n = 0;
    // The count covers the whole active page, so anything else drawn in that colour is included.
    const int page = platform_.graphics->ActivePage();
    for (int y = 0; y < platform_.framebuffer.Height(); ++y) {
      for (int x = 0; x < 640; ++x) n += platform_.framebuffer.Get(page, x, y) == colour;
    }
    return n;
  }

  // Members are destroyed in reverse order, so maps_ goes before screen_, and both go before the
  // state and platform they were built on.
  FakePlatform platform_;
  StationState state_;
  std::unique_ptr<Screen> screen_;
  FakeMapLinks map_links_;
  std::unique_ptr<StationMaps> maps_;
  std::filesystem::path dir_;
  std::string ended_;
};

}  // namespace station::testing
