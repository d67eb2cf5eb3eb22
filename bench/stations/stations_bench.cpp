// The cost of a full map redraw: a map of 3000 point records (the station's limit per map)
// and 94 stations with courses, labels and a few area objects, with no map labels and with
// 199 (the station's limit per map); and of drawing the 94 stations alone over the map (the
// stations-only redraw); and the whole cost of one received line in the program: intake,
// decoder, monitor row text, station update step and the station drawn on the map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "mapfile/map_file.h"
#include "platform/display/png_image.h"
#include "platform/files/station_dir.h"
#include "station/core/screen/screen.h"
#include "station/core/screen/testing/fake_platform.h"
#include "station/core/spine/intake.h"
#include "station/core/spine/station_update.h"
#include "station/decode/decode_screen.h"
#include "station/decode/station_decoder.h"
#include "station/maps/station_maps.h"
#include "station/maps/testing/fake_map_links.h"
#include "station/state/station_views.h"
#include "station/symbols/drw_unit.h"
#include "station/symbols/glyphs.h"
#include "station/tables/movement_test.h"

namespace station {
namespace {

// The map's scale and its north-west corner. At 2400 dots a degree the 1200 by 720 dots used by
// MapBytes span 0.5 by 0.3 degree, which covers the stations' area of 38.87 to 39.13 and 76.78 to
// 77.22. Change these together with the ranges in AddStations and ChannelLines, or stations fall
// off the map.
constexpr double kDotsPerDegree = 2400;
constexpr double kOriginLat = 39.15;
constexpr double kOriginLon = 77.26;

// A deterministic stream of numbers, so every run draws the same picture.
class Lcg {
 public:
  unsigned Next() {
    // Unsigned arithmetic wraps by definition, which serves as the modulus. The low bits of such a
    // generator repeat after short cycles, so Next drops the lowest eight.
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  // Gives 0 to n - 1. n must be at least 1, as 0 would divide by zero.
  int Below(int n) { return static_cast<int>(Next() % static_cast<unsigned>(n)); }

 private:
  unsigned state_ = 12345;
};

// Makes the bytes of a map file. Each feature starts at a random place and wanders from there in
// short steps, so its lines are short, as on a real map.
std::string MapBytes(int labels) {
  mapfile::MapData map = mapfile::NewMap(kOriginLat, kOriginLon, kDotsPerDegree);
  map.records.clear();
  map.names.clear();
  Lcg lcg;
  const int colours[] = {4, 7, 12, 10, 3, 11, 6, 8, 2, 13};
  // 300 features of 9 points (the last of 8) with their markers, and the end marker: 3000
  // records in all.
  for (int f = 0; f < 300; ++f) {
    map.records.push_back({0, static_cast<std::int16_t>(colours[f % 10])});
    map.names.push_back("F" + std::to_string(f));
    int x = 20 + lcg.Below(1100);
    int y = 20 + lcg.Below(680);
    // 299 features of 9 points and one of 8 make 2699 points; 300 markers and the end marker bring
    // that to 3000.
    for (int p = 0; p < (f == 299 ? 8 : 9); ++p) {
      map.records.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
      // A step is -60 to 60 dots. The lower bound of 1 matters for x: from x = 20 a step of -40
      // would give -20, and a point that landed on 0 would read as a marker.
      x = std::clamp(x + lcg.Below(121) - 60, 1, 1200);
      y = std::clamp(y + lcg.Below(121) - 60, 1, 720);
    }
  }
  map.records.push_back({0, 0});
  map.names.emplace_back(mapfile::kEndMarkerName);
  // Labels spread over the map's area, all shown at the map's range.
  for (int i = 0; i < labels; ++i) {
    // Rows of 0.014 degree, twenty to a column: label 45 is in row 5 of column 2, at 39.15 - 0.01
    // - 0.07 = 39.07 and 77.26 - 0.02 - 0.09 = 77.15.
    map.labels.push_back({"Town " + std::to_string(i), kOriginLat - 0.01 - (i % 20) * 0.014,
                          kOriginLon - 0.02 - (i / 20) * 0.045, 99999});
  }
  return mapfile::WriteMap(map);
}

// Writes degrees and minutes without a separator: 38.87 with width 2 gives 3852.20, and 77.2 with
// width 3 gives 07712.00. The width counts the degree digits only. Degrees must not be negative;
// the hemisphere letter is added by the caller.
std::string Minutes(double degrees, int width) {
  const int d = static_cast<int>(degrees);
  char text[16];
  std::snprintf(text, sizeof text, "%0*d%05.2f", width, d, (degrees - d) * 60);
  return text;
}

// Fills entries 0 to kMaxEntries, both included. The call is made from the index in the same way
// as in ChannelLines, so that received lines meet stations already in the table; keep the two in
// step.
void AddStations(Tables& tables) {
  Lcg lcg;
  const char symbols[] = ">/'^-_#&kvuYsXO7ABlW\\";
  const char types[] = "@@@/*!+";
  for (int i = 0; i <= kMaxEntries; ++i) {
    common::Record80& r = tables.plist[static_cast<std::size_t>(i)];
    char call[10];
    std::snprintf(call, sizeof call, "K%dABC-%d", i % 10, i % 16);
    r.Assign(call);
    r.Put(11, "151200");
    r.Put(18, std::string(1, types[i % 7]) + "151150/");
    const double lat = 39.0 + (lcg.Below(2600) - 1300) / 10000.0;
    const double lon = 77.0 + (lcg.Below(4400) - 2200) / 10000.0;
    // The position takes 7 + 2 + 8 + 1 = 18 characters, columns 26 to 43, so the symbol follows at
    // 44, course and speed at 45 to 51 and the comment at 52. A change of one width would
    // overwrite its neighbour.
    r.Put(26, Minutes(lat, 2) + "N/" + Minutes(lon, 3) + "W");
    // The - 1 leaves out the terminating zero, which sizeof counts.
    const char symbol = symbols[i % (sizeof symbols - 1)];
    r.PutChar(44, symbol);
    char course_speed[8];
    // An area object has other figures in the course and speed columns: entry 18, the first with
    // this symbol, gets 805/410.
    if (symbol == 'l') {
      std::snprintf(course_speed, sizeof course_speed, "%03d/%03d", 100 * (i % 10) + 5, 410);
    } else {
      std::snprintf(course_speed, sizeof course_speed, "%03d/%03d", lcg.Below(360), lcg.Below(60));
    }
    r.Put(45, course_speed);
    r.Put(52, " a moving station with a comment");
  }
  // The highest index filled, one less than the number of entries written, since entry 0 is used
  // too.
  tables.p_count = kMaxEntries;
}

// A whole station with its map shown, built in a temporary directory of its own. The draw_stations
// callback keeps this, so the object must stay where it was built; the unique_ptr members and the
// declared destructor rule out copying and moving.
struct Station {
  explicit Station(int map_labels = 0) {
    // The random suffix keeps the directory apart from that of another Station or another run,
    // which would otherwise delete it on its way out.
    dir = std::filesystem::temp_directory_path() /
          ("kova_stations_bench_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir / "MAPS");
    std::filesystem::create_directories(dir / "MAPLISTS");
    std::ofstream(dir / "MAPS" / "BENCH.MAP", std::ios::binary) << MapBytes(map_labels);
    std::ofstream(dir / "MAPLISTS" / "MAPLIST.USA", std::ios::binary)
        << " 39 ,a\r\n 77 ,b\r\n 8 ,c\r\n 0 ,Reserved\r\nfree text\r\n* BEGIN *\r\n"
        << "BENCH.MAP,39,77,99999,b\r\n";
    platform.files = std::make_unique<platform::StationDir>(dir);
    screen = std::make_unique<Screen>(platform, ScreenEnvOf(state));
    screen->Relayout();
    maps = std::make_unique<StationMaps>(platform, MapsEnvOf(state), *screen, map_links.Links());
    renderer =
        std::make_unique<StationRenderer>(*platform.graphics, *platform.text, RenderEnvOf(state));
    // Set before the first ChooseAndShowMap, so that a map redraw includes the stations. The
    // renderer is looked up at the time of the call.
    map_links.draw_stations = [this] { renderer->DrawAllStations(); };
    // Glyphs and table entries must be in place before the first redraw below.
    LoadGlyphs(state.symbols);
    AddStations(state.tables);
    state.transmit.stamps.day_hour_minute = "151200";
    state.screen.second_page = false;
    maps->ReadMapList();
    maps->ChooseAndShowMap();  // loads the map into a slot; later redraws find it there
    // When the variable is set, the first picture is written as a PNG for checking by eye. A
    // failed write leaves its text in error and the benchmark goes on.
    if (const char* path = std::getenv("KOVA_BENCH_SNAPSHOT")) {
      std::string error;
      platform::WritePagePng(path, platform.framebuffer, platform.graphics->ActivePage(), error);
    }
  }
  ~Station() {
    // The error_code form reports a failed removal without throwing; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Members are destroyed in reverse order, so the maps, renderer and screen go before the
  // platform and state they were built on.
  std::filesystem::path dir;
  testing::FakePlatform platform;
  StationState state;
  std::unique_ptr<Screen> screen;
  testing::FakeMapLinks map_links;
  std::unique_ptr<StationMaps> maps;
  std::unique_ptr<StationRenderer> renderer;
};

void BM_FullRedraw3000PointsAnd94Stations(benchmark::State& run) {
  auto station = std::make_unique<Station>();
  const int slot = station->state.maps.cache.current_slot;
  // A negative slot means no map is shown. The counter is then 0, which tells that the figure is
  // not that of a full map.
  run.counters["map_points"] =
      slot >= 0 ? station->state.maps.cache.slots[static_cast<std::size_t>(slot)].point_count : 0;
  for (auto _ : run) {
    station->maps->ChooseAndShowMap();
    benchmark::DoNotOptimize(station->platform.framebuffer.Page(1).data());
  }
}
BENCHMARK(BM_FullRedraw3000PointsAnd94Stations)->Unit(benchmark::kMillisecond);

// The station's limits all at once: 3000 records, 199 labels, 94 stations.
void BM_FullRedraw3000Records199Labels94Stations(benchmark::State& run) {
  auto station = std::make_unique<Station>(199);
  const int slot = station->state.maps.cache.current_slot;
  const MapSlot* shown =
      slot >= 0 ? &station->state.maps.cache.slots[static_cast<std::size_t>(slot)] : nullptr;
  run.counters["map_points"] = shown ? shown->point_count : 0;
  run.counters["map_labels"] = shown ? shown->label_count : 0;
  for (auto _ : run) {
    station->maps->ChooseAndShowMap();
    benchmark::DoNotOptimize(station->platform.framebuffer.Page(1).data());
  }
}
BENCHMARK(BM_FullRedraw3000Records199Labels94Stations)->Unit(benchmark::kMillisecond);

void BM_Draw94Stations(benchmark::State& run) {
  auto station = std::make_unique<Station>();
  // The map is not redrawn between iterations, so the stations are drawn over themselves.
  for (auto _ : run) {
    station->renderer->DrawAllStations();
    benchmark::DoNotOptimize(station->platform.framebuffer.Page(0).data());
  }
}
BENCHMARK(BM_Draw94Stations)->Unit(benchmark::kMillisecond);

// Lines as a busy channel brings them, for the stations on the map (K0ABC-0 .. K9ABC-15):
// position reports that move them a little, Mic-E, status texts, messages, weather, telemetry,
// lines to other destinations and a TNC prompt.
std::vector<std::string> ChannelLines(int count) {
  std::vector<std::string> lines;
  Lcg lcg;
  for (int i = 0; i < count; ++i) {
    // The same index range as in AddStations, both ends included.
    const int n = lcg.Below(kMaxEntries + 1);
    char call[12];
    std::snprintf(call, sizeof call, "K%dABC-%d", n % 10, n % 16);
    const std::string from = std::string(call) + ">KOVA,WIDE1-1,WIDE2-1:";
    const double lat = 39.0 + (lcg.Below(2600) - 1300) / 10000.0;
    const double lon = 77.0 + (lcg.Below(4400) - 2200) / 10000.0;
    const std::string where = Minutes(lat, 2) + "N/" + Minutes(lon, 3) + "W";
    switch (i % 10) {
      case 0:
      case 1:
      case 2:
        lines.push_back(from + "@151205z" + where + ">088/036 on the way home");
        break;
      case 3:
        lines.push_back(from + "!" + where + "-PHG5132 home station");
        break;
      case 4: {
        // In Mic-E the destination carries part of the position, so this line needs its own header
        // instead of from. The field has control characters such as 29 and 30, hence the building
        // byte by byte.
        std::string mic = std::string(call) + ">S32U6T,WIDE1-1:";
        for (int b : {29, 100, 43, 78, 30, 60, 43, 62}) mic.push_back(static_cast<char>(b));
        lines.push_back(mic + "en route");
        break;
      }
      case 5:
        lines.push_back(from + ">Monitoring 146.52 number " + std::to_string(lcg.Below(9)));
        break;
      case 6:
        lines.push_back(from + ":KB2ABC   :hello there{" + std::to_string(lcg.Below(99)));
        break;
      case 7:
        lines.push_back(from + "@151205z" + where + "_220/004g005t077r000p000P000h50b09900");
        break;
      case 8:
        // The sequence number is 100 to 899, so it has three digits without padding.
        lines.push_back(from + "T#" + std::to_string(100 + lcg.Below(800)) +
                        ",199,000,255,073,123,01101001");
        break;
      default:
        lines.push_back(i % 20 == 9 ? "cmd:" : std::string(call) + ">APRS:" + std::string(30, 'x'));
        break;
    }
  }
  return lines;
}

// The program's received-line path around the Station above: the decoder with its screen
// output on the station's screen, the update step drawing on the map.
struct ReceivingStation : private GpsReader {
  // Passes itself as the GPS reader to the updater and the intake. The listener list stays empty,
  // so the figure has no listener's work in it.
  ReceivingStation()
      : decode_screen(*station.screen),
        movement(station.state.tables, station.state.settings),
        listeners{},
        updater(SpineStateOf(station.state), movement, *station.renderer, *this, listeners),
        decoder(station.state.tables, station.state.decode, station.state.settings,
                station.state.screen, *station.platform.clock, decode_screen, {}),
        intake(SpineStateOf(station.state), decoder, *this, updater, *station.platform.clock) {}

  void Receive(const std::string& line) {
    // The flag and the text are reset for each line, so that no line starts from what the one
    // before it left there.
    station.state.loop.updated = false;
    station.state.loop.heard_text = "Hrd:";
    intake.HandleLine(line);
  }

  // The generated lines hold no NMEA sentences, so the GPS side has nothing to do and answers with
  // empty results.
  NmeaResult ParseNmea(const std::string&, const std::string&) override { return {}; }
  void SatelliteViewLine(const std::string&) override {}
  void SatelliteViewPoll() override {}
  void StreetOutput() override {}

  // Members are built in this order, whatever the order in the constructor's list: station first,
  // as the others refer to its parts, and intake last, as it takes the decoder and the updater.
  Station station;
  StationDecodeScreen decode_screen;
  TableMovementTest movement;
  std::vector<StationUpdateListener*> listeners;
  StationUpdater updater;
  StationDecoder decoder;
  ReceivedLineIntake intake;
};

void BM_ReceivedLineWholeCost(benchmark::State& run) {
  // Lines are made before the loop, which then goes round them, so their making is not timed.
  const std::vector<std::string> lines = ChannelLines(4096);
  auto receiving = std::make_unique<ReceivingStation>();
  std::size_t i = 0;
  for (auto _ : run) {
    receiving->Receive(lines[i]);
    i = (i + 1) % lines.size();
    benchmark::DoNotOptimize(receiving->station.platform.framebuffer.Page(0).data());
  }
  // One line per iteration, so the item rate is lines per second.
  run.SetItemsProcessed(run.iterations());
}
BENCHMARK(BM_ReceivedLineWholeCost)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace station

BENCHMARK_MAIN();
