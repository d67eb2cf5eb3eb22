// Lines decoded per second through the batch decoder's path (intake, DoRcvPkt, station update
// step) on a generated mix of monitor lines: time-stamped and fixed positions, Mic-E, grid
// squares, beacon texts, messages, weather, and lines that are not packets. 200 senders keep
// the P-List and LATEST list full, so the full-table paths are part of the figure.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "station/decode/batch/batch_decode.h"

namespace {

std::vector<std::string> MixedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    const std::string call = "K" + std::to_string(i % 200) + "ABC";
    const std::string lat = std::to_string(4900 + i % 60) + ".50N";
    switch (i % 10) {
      case 0:
        lines.push_back(call + ">KOVA,RELAY*,WIDE:@092345z" + lat + "/07201.75W>088/036 mobile");
        break;
      case 1:
        lines.push_back(call + ">KOVA:!" + lat + "/07201.75W-PHG5132 home");
        break;
      case 2: {
        std::string mic = call + ">S32U6T:";
        for (int b : {29, 100, 43, 78, 30, 60, 43, 62}) mic.push_back(static_cast<char>(b));
        lines.push_back(mic + "en route");
        break;
      }
      case 3:
        lines.push_back(call + ">KOVA:[FM18]on the air");
        break;
      case 4:
        lines.push_back(call + ">BEACON:Monitoring 146.52 number " + std::to_string(i % 7));
        break;
      case 5:
        lines.push_back(call + ">KOVA:KB2ABC   :hello there{" + std::to_string(i % 10));
        break;
      case 6:
        lines.push_back(call + ">KOVA:@092345z" + lat +
                        "/07201.75W_220/004g005t077r000p000P000h50b09900");
        break;
      case 7:
        lines.push_back("cmd:");
        break;
      case 8:
        lines.push_back(call + ">APRS:" + std::string(40, 'x'));
        break;
      default:
        lines.push_back(call + ">KOVA,WIDE2-2:Hello there !" + lat + "/07201.75W>text");
        break;
    }
  }
  return lines;
}

void BM_DecodeStationFeed(benchmark::State& state) {
  const auto lines = MixedLines(10000);
  station::DecodeStation station;
  station.SetTime(platform::DateTime{2026, 12, 22, 15, 30, 0});
  station.SetOwnStation("NOCALL");
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(station.Feed(lines[i]));
    i = (i + 1) % lines.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeStationFeed);

// The whole command: splitting the input, decoding and writing one output line per line.
void BM_RunDecodeCommand(benchmark::State& state) {
  std::string input;
  for (const auto& line : MixedLines(5000)) input += line + "\r\n";
  platform::Options options;
  options.rest = {"--decode", "--at", "2026-12-22 15:30:00"};
  for (auto _ : state) {
    std::istringstream in(input);
    std::ostringstream out, err;
    benchmark::DoNotOptimize(station::RunDecodeCommand(options, in, out, err));
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_RunDecodeCommand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
