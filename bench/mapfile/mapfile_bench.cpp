// A map of the station's limits (3000 records in 100 features, 199 labels): read for the
// editor, read for the station, and written, in the ASCII and the compressed encoding.
#include <benchmark/benchmark.h>

#include <string>

#include "mapfile/map_file.h"

namespace {

// NewMap's own records and names are cleared, so the map holds just what is generated here. There
// is one name for each marker record, in the same order, the end marker included.
mapfile::MapData BigMap(bool compressed) {
  mapfile::MapData m = mapfile::NewMap(40, 80, 400);
  m.records.clear();
  m.names.clear();
  for (int f = 0; f < 100; ++f) {
    // A first number of 0 makes the record a feature marker. The second runs through 1 to 15:
    // feature 16 gets 1 + 16 % 15 = 2.
    m.records.push_back({0, static_cast<std::int16_t>(1 + f % 15)});
    m.names.push_back("Feature " + std::to_string(f));
    // The 1 + keeps x in 1 to 2000, so a point can't be taken for a marker.
    for (int i = 0; i < 28; ++i)
      m.records.push_back({static_cast<std::int16_t>(1 + (f * 37 + i * 11) % 2000),
                           static_cast<std::int16_t>((f * 13 + i * 7) % 1000)});
  }
  m.records.push_back({0, 0});
  m.names.emplace_back(mapfile::kEndMarkerName);
  for (int l = 0; l < 199; ++l)
    m.labels.push_back({"TOWN" + std::to_string(l), 39 + l * 0.004, 79 - l * 0.003, 16});
  m.compressed = compressed;
  return m;
}

void BM_ReadForEditor(benchmark::State& state) {
  // The map is encoded before the loop, so the time is that of reading alone.
  const std::string bytes = mapfile::WriteMap(BigMap(state.range(0) != 0));
  for (auto _ : state) benchmark::DoNotOptimize(mapfile::ReadMap(bytes));
  // The rate counts encoded bytes, so compare the two encodings by time per read.
  state.SetBytesProcessed(static_cast<long>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadForEditor)->Arg(0)->Arg(1);

void BM_ReadForStation(benchmark::State& state) {
  const std::string bytes = mapfile::WriteMap(BigMap(state.range(0) != 0));
  for (auto _ : state) benchmark::DoNotOptimize(mapfile::ReadStationMap(bytes));
  state.SetBytesProcessed(static_cast<long>(state.iterations() * bytes.size()));
}
// Argument 0 is the ASCII encoding, 1 the compressed one.
BENCHMARK(BM_ReadForStation)->Arg(0)->Arg(1);

void BM_Write(benchmark::State& state) {
  const mapfile::MapData map = BigMap(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(mapfile::WriteMap(map));
}
BENCHMARK(BM_Write)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
