// Redrawing a full map slot: 3000 records (lines criss-crossing the screen, a feature marker
// every 50 records) and 199 labels, through the whole redraw sequence on the headless screen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "mapfile/map_file.h"
#include "platform/files/station_dir.h"
#include "station/core/screen/screen.h"
#include "station/core/screen/testing/fake_platform.h"
#include "station/maps/station_maps.h"
#include "station/maps/testing/fake_map_links.h"
#include "station/state/station_views.h"

namespace {

namespace fs = std::filesystem;

std::string FullMap() {
  mapfile::MapData map = mapfile::NewMap(40, 78, 500);
  map.records.clear();
  map.names.clear();
  // A fixed seed starts the engine at the same place in each run.
  std::mt19937 random(7);
  // x starts at 1 because a record with 0 there is a marker; y may be 0.
  std::uniform_int_distribution<int> x(1, 1000), y(0, 1000);
  const int colours[] = {11, 6, 3, 12, 8, 10, 14, 7};
  // Stops at 2999 to leave room for the end marker. As i starts at 0, a marker comes first; there
  // are 60 markers and 2939 points.
  for (int i = 0; map.records.size() < 2999; ++i) {
    if (i % 50 == 0) {
      map.records.push_back({0, static_cast<std::int16_t>(colours[(i / 50) % 8])});
      map.names.push_back("F");
    } else {
      map.records.push_back(
          {static_cast<std::int16_t>(x(random)), static_cast<std::int16_t>(y(random))});
    }
  }
  map.records.push_back({0, 0});
  map.names.emplace_back(mapfile::kEndMarkerName);
  // Twenty labels to a column: label 25 lies at 39 + 5 * 0.05 = 39.25 and 77 + 1 * 0.1 = 77.1.
  for (int i = 0; i < 199; ++i) {
    map.labels.push_back(
        {"City " + std::to_string(i), 39 + (i % 20) * 0.05, 77 + (i / 20) * 0.1, 64});
  }
  return mapfile::WriteMap(map);
}

void BM_FullRedraw(benchmark::State& bench) {
  const fs::path dir = fs::temp_directory_path() / "kova_maps_bench";
  fs::create_directories(dir / "MAPS");
  fs::create_directories(dir / "MAPLISTS");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the maps read it. Binary mode keeps the encoded bytes as they are.
  std::ofstream(dir / "MAPS" / "FULL.MAP", std::ios::binary) << FullMap();
  std::ofstream(dir / "MAPLISTS" / "MAPLIST.USA", std::ios::binary)
      << " 39 ,a\r\n 77 ,b\r\n 32 ,c\r\n 0 ,d\r\n* BEGIN *\r\nFULL.MAP,39,77,99999,\r\n";
  station::testing::FakePlatform platform;
  // The files must point at the directory before ReadMapList looks for the list there.
  platform.files = std::make_unique<platform::StationDir>(dir);
  station::StationState state;
  station::Screen screen(platform, ScreenEnvOf(state));
  screen.Relayout();
  station::testing::FakeMapLinks map_links;
  station::StationMaps maps(platform, MapsEnvOf(state), screen, map_links.Links());
  maps.ReadMapList();
  maps.ChooseAndShowMap();  // loads the slot once; the loop redraws from memory
  for (auto _ : bench) {
    maps.ChooseAndShowMap();
    benchmark::DoNotOptimize(platform.framebuffer.Get(1, 320, 175));
  }
  // Taken from the loaded slot and not from the generator, so the report shows what was really
  // redrawn.
  bench.counters["records"] = state.maps.cache.slots[0].point_count;
  bench.counters["labels"] = state.maps.cache.slots[0].label_count;
  fs::remove_all(dir);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
