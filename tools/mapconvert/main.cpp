// mapconvert: makes the sample maps of a station directory from public geographic data.
//
//   mapconvert --out STATION_DIR [--gmt DIR] [--mwdb DIR] [--cities FILE] [--zones FILE]
//
// The lines come from the `gmt coast -M` text files in --gmt DIR (see scripts/gmt_lines.sh),
// each map taking the resolution that suits its range, or from the World Data Bank II outlines
// where those files are missing. Writes MAPS\*.MAP (a world map, a map of the USA, regional tiles
// over the 48 states and finer tiles around Washington DC and Baltimore) and MAPLISTS\MAPLIST.USA
// listing them from the largest area to the smallest, so the station picks the most detailed map
// for a view.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "mapfile/map_file.h"
#include "mapfile/map_list.h"
#include "tools/mapconvert/geodata.h"
#include "tools/mapconvert/map_builder.h"

namespace {

namespace fs = std::filesystem;
using mapconvert::Box;
using mapconvert::City;
using mapconvert::Layer;
using mapconvert::MapPlan;
using mapconvert::Polyline;

struct Options {
  fs::path out;
  fs::path gmt;
  fs::path mwdb = "/usr/share/marble/data/mwdbii";
  fs::path cities = "/usr/share/marble/data/placemarks/cityplacemarks.cache";
  fs::path zones = "/usr/share/zoneinfo/zone1970.tab";
};

bool ReadWhole(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return true;
}

bool WriteWhole(const fs::path& path, const std::string& bytes) {
  const fs::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  return !ec;
}

// The lines of one source at one resolution.
struct LineSet {
  std::string title;            // the maps' title line
  std::vector<Polyline> coast;  // continents and islands
  std::vector<Polyline> lakes;
  std::vector<Polyline> rivers;   // the major ones
  std::vector<Polyline> streams;  // the smaller ones (empty in World Data Bank II)
  std::vector<Polyline> borders;  // national
  std::vector<Polyline> states;   // the 48 states' borders
};

// The resolutions of the shoreline database, by the range of the maps that use them.
enum class Detail { kCrude, kLow, kIntermediate, kHigh };

struct Sources {
  LineSet wdb;                 // World Data Bank II: every map's fallback
  std::vector<LineSet> gmt;    // by Detail; empty when there are no gmt files
  std::vector<City> cities;    // by population, largest first
  std::vector<City> capitals;  // national capitals, largest first
  const LineSet& Lines(Detail detail) const {
    const auto i = static_cast<std::size_t>(detail);
    return i < gmt.size() && !gmt[i].coast.empty() ? gmt[i] : wdb;
  }
};

constexpr const char* kWdbTitle = "Map generated from World Data Bank II";
constexpr const char* kGmtTitle = "Map generated from GSHHG shorelines";

bool LoadPnt(const fs::path& path, std::vector<Polyline>& into) {
  std::string bytes;
  if (!ReadWhole(path, bytes)) {
    std::cerr << "mapconvert: cannot read " << path << " (Debian package marble-qt-data)\n";
    return false;
  }
  auto lines = mapconvert::ParsePnt(bytes);
  into.insert(into.end(), lines.begin(), lines.end());
  return true;
}

// Lines of one kind from a `gmt coast -M` file; false when the file cannot be read.
bool LoadGmt(const fs::path& path, std::vector<mapconvert::LeveledPolyline>& into) {
  std::string bytes;
  if (!ReadWhole(path, bytes)) return false;
  into = mapconvert::ParseGmtSegments(bytes);
  return true;
}

std::vector<Polyline> Lines(std::vector<mapconvert::LeveledPolyline>&& leveled) {
  std::vector<Polyline> out;
  out.reserve(leveled.size());
  for (auto& l : leveled) out.push_back(std::move(l.line));
  return out;
}

// One resolution's files ("high-shore.txt", ...). Shoreline levels 1 and 3 are coasts (of the
// sea, of islands in lakes), 2 and 4 lakes and ponds.
LineSet LoadGmtSet(const fs::path& dir, const std::string& name) {
  LineSet set;
  std::vector<mapconvert::LeveledPolyline> shore, rivers, streams, borders, states;
  if (!LoadGmt(dir / (name + "-shore.txt"), shore) ||
      !LoadGmt(dir / (name + "-rivers.txt"), rivers) ||
      !LoadGmt(dir / (name + "-streams.txt"), streams) ||
      !LoadGmt(dir / (name + "-borders.txt"), borders) ||
      !LoadGmt(dir / (name + "-states.txt"), states)) {
    std::cerr << "mapconvert: the " << name << " lines in " << dir
              << " are incomplete; World Data Bank II stands in\n";
    return set;
  }
  set.title = kGmtTitle;
  for (auto& l : shore) (l.level % 2 == 1 ? set.coast : set.lakes).push_back(std::move(l.line));
  set.coast = mapconvert::JoinTouchingLines(std::move(set.coast));
  set.lakes = mapconvert::JoinTouchingLines(std::move(set.lakes));
  set.rivers = mapconvert::JoinTouchingLines(Lines(std::move(rivers)));
  set.streams = mapconvert::JoinTouchingLines(Lines(std::move(streams)));
  set.borders = mapconvert::JoinTouchingLines(Lines(std::move(borders)));
  set.states = mapconvert::JoinTouchingLines(Lines(std::move(states)));
  return set;
}

bool LoadSources(const Options& options, Sources& s) {
  LineSet& w = s.wdb;
  w.title = kWdbTitle;
  bool ok = LoadPnt(options.mwdb / "PCOAST.PNT", w.coast) &&
            LoadPnt(options.mwdb / "PISLAND.PNT", w.coast) &&
            LoadPnt(options.mwdb / "PLAKE.PNT", w.lakes) &&
            LoadPnt(options.mwdb / "RIVER.PNT", w.rivers) &&
            LoadPnt(options.mwdb / "PDIFFBORDER.PNT", w.borders) &&
            LoadPnt(options.mwdb / "PUSA48.DIFF.PNT", w.states);
  if (!ok) return false;
  if (!options.gmt.empty()) {
    for (const char* name : {"crude", "low", "intermediate", "high"}) {  // by Detail
      s.gmt.push_back(LoadGmtSet(options.gmt, name));
    }
  }
  std::string bytes, error;
  if (ReadWhole(options.cities, bytes)) {
    s.cities = mapconvert::ParseCityCache(bytes, error);
    if (!error.empty()) std::cerr << "mapconvert: " << error << " (cities read so far kept)\n";
  }
  if (s.cities.empty() && ReadWhole(options.zones, bytes)) {
    // Without the placemark cache the time-zone cities stand in (no populations: all equal).
    s.cities = mapconvert::ParseZoneTab(bytes);
    for (City& c : s.cities) c.population = 1000000;
  }
  std::stable_sort(s.cities.begin(), s.cities.end(),
                   [](const City& a, const City& b) { return a.population > b.population; });
  for (const City& c : s.cities) {
    if (c.role == "PPLC" || c.role == "TZ") s.capitals.push_back(c);
  }
  return true;
}

// The largest view range at which a city's label still shows.
double LabelRange(const City& city) {
  if (city.population >= 1000000) return 2048;
  if (city.population >= 400000) return 1024;
  if (city.role == "PPLA" || city.role == "PPLC" || city.population >= 150000) return 512;
  if (city.population >= 60000) return 128;
  if (city.population >= 30000) return 64;
  return 32;
}

std::vector<mapfile::Label> CityLabels(const std::vector<City>& cities, const Box& box,
                                       bool north_america_only, double (*range_of)(const City&)) {
  std::vector<mapfile::Label> labels;
  for (const City& c : cities) {
    if (north_america_only && c.country != "US" && c.country != "CA" && c.country != "MX") {
      continue;
    }
    if (!box.Contains(c.lat, c.lon)) continue;
    const std::string name = mapconvert::LabelName(c.name);
    if (name.empty()) continue;
    labels.push_back({name, c.lat, c.lon, range_of(c)});
  }
  return labels;
}

double WorldLabelRange(const City& city) {
  return city.population >= 3000000 ? 8192 : 4096;
}

// The area a map-list entry claims: views fit while |dlat| x 60 + view range and
// |dlon| x 45 x cos(lat) + view range stay below the entry's range. The data box is a little
// larger, so the edges of a view that only just fits still have lines.
Box EntryBox(double lat, double lon, double range, double margin = 1.08) {
  const double half_height = range / 60 * margin;
  const double half_width = range / (45 * std::cos(lat / 57.296)) * margin;
  return {lat - half_height, lat + half_height, lon - half_width, lon + half_width};
}

struct Planned {
  std::string file_name;
  std::string comment;
  MapPlan map;
};

// In order of importance: when a map is full, the last layers give way first.
// In order of importance: the essential lines (coasts, borders, lakes: the specks among them are
// left out) set the map's tolerance, the rivers fill the room left. The small streams only on
// maps of a range where they still show as rivers.
std::vector<Layer> DetailedLayers(const LineSet& s, double river_factor, bool streams = true) {
  std::vector<Layer> layers = {{11, "Water", &s.coast, 1, true},
                               {6, "Brder", &s.borders, 1, true},
                               {6, "State", &s.states, 1, true},
                               {11, "Lake", &s.lakes, 1.5, true},
                               {3, "Stream", &s.rivers, river_factor, false}};
  if (streams) layers.push_back({3, "Stream", &s.streams, 2 * river_factor, false});
  return layers;
}

std::string Degrees(double value, char positive, char negative) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%c", static_cast<int>(std::lround(std::fabs(value))),
                value >= 0 ? positive : negative);
  return text;
}

// Tiles of one scale over an area: each view of up to `view_range` centred in the area lies in
// some tile. Names are prefix + rounded centre, e.g. "R40N077W.MAP".
void AddTiles(const Sources& s, const LineSet& lines, char prefix, double tile_range,
              double view_range, double ppd, double lat_min, double lat_max, double lon_min,
              double lon_max, std::vector<Planned>& plan) {
  const double lat_step = 2 * (tile_range - view_range) / 60;
  const int rows = std::max(1, static_cast<int>(std::ceil((lat_max - lat_min) / lat_step)));
  for (int r = 0; r < rows; ++r) {
    const double lat = lat_min + (r + 0.5) * (lat_max - lat_min) / rows;
    const double cos_lat = std::cos((std::fabs(lat) + lat_step / 2) / 57.296);
    const double lon_step = 2 * (tile_range - view_range) / (45 * cos_lat);
    const int cols = std::max(1, static_cast<int>(std::ceil((lon_max - lon_min) / lon_step)));
    for (int c = 0; c < cols; ++c) {
      const double lon = lon_min + (c + 0.5) * (lon_max - lon_min) / cols;
      Planned p;
      char name[32];
      if (prefix == 'L') {
        std::snprintf(name, sizeof name, "L%03d%03d.MAP", static_cast<int>(std::lround(lat * 10)),
                      static_cast<int>(std::lround(lon * 10)) % 1000);
      } else {
        std::snprintf(name, sizeof name, "%c%sN%03dW.MAP", prefix,
                      Degrees(lat, 'N', 'S').substr(0, 2).c_str(),
                      static_cast<int>(std::lround(lon)));
      }
      p.file_name = name;
      char comment[64];
      std::snprintf(comment, sizeof comment, "%.2fN %.2fW", lat, lon);
      p.comment = comment;
      p.map.title = lines.title;
      p.map.box = EntryBox(lat, lon, tile_range);
      p.map.dots_per_degree = ppd;
      p.map.centre_lat = std::round(lat * 100) / 100;
      p.map.centre_lon = std::round(lon * 100) / 100;
      p.map.range = tile_range;
      p.map.layers = DetailedLayers(lines, tile_range > 200 ? 2 : 1, tile_range < 200);
      p.map.labels = CityLabels(s.cities, p.map.box, true, LabelRange);
      plan.push_back(std::move(p));
    }
  }
}

std::vector<Planned> Plan(const Sources& s) {
  std::vector<Planned> plan;
  {
    Planned world;
    world.file_name = "WORLD.MAP";
    world.comment = "World";
    const LineSet& lines = s.Lines(Detail::kCrude);
    world.map.title = lines.title;
    world.map.box = {-60, 84, -180, 180};
    world.map.dots_per_degree = 5;
    world.map.centre_lat = 15;
    world.map.centre_lon = 0;
    world.map.range = 16384;
    world.map.layers = {{11, "Water", &lines.coast, 1, true},
                        {6, "Brder", &lines.borders, 1.5, true},
                        {11, "Lake", &lines.lakes, 2, false}};
    world.map.labels = CityLabels(s.capitals, world.map.box, false, WorldLabelRange);
    plan.push_back(std::move(world));
  }
  {
    Planned usa;
    usa.file_name = "USA.MAP";
    usa.comment = "USA and its neighbours";
    const LineSet& lines = s.Lines(Detail::kLow);
    usa.map.title = lines.title;
    usa.map.centre_lat = 38;
    usa.map.centre_lon = 96;
    usa.map.range = 1200;
    usa.map.box = EntryBox(38, 96, 1200, 1.05);
    usa.map.dots_per_degree = 20;
    usa.map.layers = DetailedLayers(lines, 3, false);
    usa.map.labels = CityLabels(s.cities, usa.map.box, true, LabelRange);
    plan.push_back(std::move(usa));
  }
  // Regional tiles over the 48 states for views up to 256 miles.
  AddTiles(s, s.Lines(Detail::kIntermediate), 'R', 480, 256, 60, 25, 49.5, 67, 125, plan);
  // Around Washington DC and Baltimore: views up to 64 miles, then up to 16.
  AddTiles(s, s.Lines(Detail::kHigh), 'A', 120, 64, 120, 37.1, 40.9, 74.2, 79.8, plan);
  AddTiles(s, s.Lines(Detail::kHigh), 'L', 30, 16, 480, 38.4, 39.8, 75.9, 77.9, plan);
  return plan;
}

mapfile::MapList MakeList(const std::vector<Planned>& plan) {
  mapfile::MapList list;
  list.head[mapfile::kListDefaultLat] = {38, "Default latitude        DEFAULT view: the 48 states"};
  list.head[mapfile::kListDefaultLon] = {96, "Default longitude (degrees, west positive)"};
  list.head[mapfile::kListDefaultRange] = {1024, "Default range"};
  list.head[mapfile::kListFourth] = {0, "Reserved"};
  list.preamble = {
      "Sample maps made by mapconvert from the World Data Bank II outlines (public domain)",
      "and city positions of the marble data package (GeoNames, CC BY 3.0).",
      "Entries from the largest area to the smallest: name, centre latitude,",
      "centre longitude (west positive), range, comment. A name beginning with * is not used.",
  };
  for (const Planned& p : plan) {
    list.entries.push_back(
        {p.file_name, p.map.centre_lat, p.map.centre_lon, p.map.range, p.comment});
  }
  return list;
}

int Usage() {
  std::cerr << "usage: mapconvert --out STATION_DIR [--gmt DIR] [--mwdb DIR] [--cities FILE] "
               "[--zones FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const fs::path value = argv[++i];
    if (arg == "--out") {
      options.out = value;
    } else if (arg == "--gmt") {
      options.gmt = value;
    } else if (arg == "--mwdb") {
      options.mwdb = value;
    } else if (arg == "--cities") {
      options.cities = value;
    } else if (arg == "--zones") {
      options.zones = value;
    } else {
      return Usage();
    }
  }
  if (options.out.empty()) return Usage();
  Sources sources;
  if (!LoadSources(options, sources)) return 1;
  std::error_code ec;
  fs::create_directories(options.out / "MAPS", ec);
  fs::create_directories(options.out / "MAPLISTS", ec);
  const std::vector<Planned> plan = Plan(sources);
  for (const Planned& p : plan) {
    mapconvert::BuildStats stats;
    const mapfile::MapData map = mapconvert::BuildMap(p.map, &stats);
    if (!WriteWhole(options.out / "MAPS" / p.file_name, mapfile::WriteMap(map))) {
      std::cerr << "mapconvert: cannot write " << (options.out / "MAPS" / p.file_name) << "\n";
      return 1;
    }
    std::cout << p.file_name << ": " << stats.records << " records, " << map.labels.size()
              << " labels" << (map.compressed ? ", compressed" : "") << "\n";
  }
  if (!WriteWhole(options.out / "MAPLISTS" / "MAPLIST.USA",
                  mapfile::WriteMapList(MakeList(plan)))) {
    std::cerr << "mapconvert: cannot write the map list\n";
    return 1;
  }
  return 0;
}
