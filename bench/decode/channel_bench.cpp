// Today's report forms: the rewrite alone on a mix of information fields (classic ones, which
// it only looks at, and every new form), and lines of today's channel decoded per second through
// the batch station on the open channel (long internet paths, 200 senders).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "station/channel/info_forms.h"
#include "station/decode/batch/batch_decode.h"

namespace {

// Information fields, each with the destination it comes with.
const std::vector<std::pair<std::string, std::string>>& Fields() {
  static const std::vector<std::pair<std::string, std::string>> fields = {
      {"KOVA", "@092345z4903.50N/07201.75W>088/036 mobile"},
      {"KOVA", "!4903.50N/07201.75W-PHG5132 home"},
      {"APDW16", "=4903.50N/07201.75W-PHG5130 Home"},
      {"APMI06", "!4903.50ND07201.75W#Digi and iGate"},
      {"APN000", "!4903.  N/07201.  W>rough"},
      {"APTT4", "!/5L!!<*e7>7P[ mobile"},
      {"APWL2K", ";EOC      *092345z3900.2 NE07652.5 Wa"},
      {"APU25N", ")AID#2!3901.10N/07650.20WA First aid"},
      {"S32U6T", "`(_fl!Z>/]\"4V}Hello="},
      {"APDR16", "!4903.50N/07201.75W>Ride !W47! |!\"!#!$|"},
      {"APRS", ">Monitoring 146.52"},
  };
  return fields;
}

void BM_RewriteInfo(benchmark::State& state) {
  const auto& fields = Fields();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [destination, info] = fields[i];
    benchmark::DoNotOptimize(station::channel::RewriteInfo(destination, info, "221530z"));
    i = (i + 1) % fields.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RewriteInfo);

// A classic field is only looked at: this is what every classic line pays.
void BM_RewriteInfoClassic(benchmark::State& state) {
  const std::string info = "@092345z4903.50N/07201.75W>088/036 mobile";
  for (auto _ : state) {
    benchmark::DoNotOptimize(station::channel::RewriteInfo("KOVA", info, "221530z"));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RewriteInfoClassic);

void BM_DecodeTodaysChannel(benchmark::State& state) {
  const auto& fields = Fields();
  std::vector<std::string> lines;
  for (int i = 0; i < 2000; ++i) {
    const auto& [destination, info] = fields[static_cast<std::size_t>(i) % fields.size()];
    lines.push_back("K" + std::to_string(i % 200) + "ABC-9>" + destination +
                    ",WIDE1-1,WIDE2-1,qAR,K1ABC-10,TCPIP*,qAS,T2CAEAST:" + info);
  }
  station::DecodeStation station;
  station.Connect(station.DecoderOwnParts());
  station.SetTime(platform::DateTime{2026, 12, 22, 15, 30, 0});
  station.SetOwnStation("NOCALL");
  station.settings.open_channel = true;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(station.Feed(lines[i]));
    i = (i + 1) % lines.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeTodaysChannel);

}  // namespace

BENCHMARK_MAIN();
