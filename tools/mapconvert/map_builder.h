// Building one station map from geographic polylines: clip to the map's box, simplify until
// the whole map keeps within the station's 3000 records, and place the labels.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "mapfile/map_file.h"
#include "tools/mapconvert/geodata.h"

namespace mapconvert {

// Degrees; longitudes west positive, lon_min is the eastern edge.
struct Box {
  double lat_min = 0;
  double lat_max = 0;
  double lon_min = 0;
  double lon_max = 0;
  bool Contains(double lat, double lon) const {
    return lat >= lat_min && lat <= lat_max && lon >= lon_min && lon <= lon_max;
  }
};

struct Layer {
  int colour = 11;
  std::string name;  // the feature name written for each line of the layer
  const std::vector<Polyline>* lines = nullptr;
  // Multiplies the simplification tolerance: rivers give way before coasts.
  double tolerance_factor = 1;
  // The map's tolerance is the smallest that fits every essential layer's lines within the
  // record limit; the other layers then fill the room left, in order, biggest features first.
  bool essential = true;
};

struct MapPlan {
  std::string title;
  Box box;
  double dots_per_degree = 60;
  // The map-list entry (also written into header lines 4 to 6).
  double centre_lat = 0;
  double centre_lon = 0;
  double range = 0;
  std::vector<Layer> layers;
  std::vector<mapfile::Label> labels;  // in order of importance; the first 199 are kept
  // Labels are decluttered (see Declutter) down to this range; 0 keeps them as they are.
  double declutter_floor_range = 4;
  std::size_t max_records = mapfile::kStationMaxRecords;
  std::size_t max_labels = mapfile::kStationMaxLabels;
};

struct BuildStats {
  std::size_t records = 0;
  std::size_t features = 0;
  double tolerance_dots = 0;
};

// The map; its record count never exceeds plan.max_records. The layers come in order of
// importance; a feature that no longer fits is left out whole, never cut off.
mapfile::MapData BuildMap(const MapPlan& plan, BuildStats* stats = nullptr);

// Keeps labels from writing over each other on the station's screen. Labels come in order of
// importance, each with the largest view range at which it should show; a label whose text
// would overlap one already placed at some view range gets a smaller range (it shows only
// when zoomed in further), halving down to `floor_range`, below which it is dropped.
std::vector<mapfile::Label> Declutter(const std::vector<mapfile::Label>& labels,
                                      double floor_range);

// Douglas-Peucker simplification of a polyline in dot coordinates (exposed for tests).
struct DotPoint {
  double x = 0;
  double y = 0;
};
std::vector<DotPoint> Simplify(const std::vector<DotPoint>& line, double tolerance);
// The parts of a polyline inside [x0, x1] x [y0, y1], cut where it leaves and enters.
std::vector<std::vector<DotPoint>> ClipPolyline(const std::vector<DotPoint>& line, double x0,
                                                double y0, double x1, double y1);

}  // namespace mapconvert
