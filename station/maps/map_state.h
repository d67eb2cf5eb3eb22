// The map list, the four loaded map slots, MapView, the feature toggles, saved and home views.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/fixed_text.h"
#include "station/core/state/saved_view.h"
#include "station/maps/map_view.h"

namespace station {

inline constexpr int kMapListEntries = 170;
inline constexpr int kMapSlots = 4;
inline constexpr int kSlotPoints = 3000;
inline constexpr int kSlotLabels = 199;

using MapName = common::FixedText<12>;

struct MapListEntry {
  MapName name;
  double latitude = 0;
  double longitude = 0;
  double range = 0;  // half-height of the area the map covers, in range units
};

struct MapList {
  std::array<MapListEntry, kMapListEntries + 1> entries{};  // 1..170, entry 0 unused
  int last_index = 0;
  double default_latitude = 0;
  double default_longitude = 0;
  double default_range = 0;
  bool default_centre = false;  // "DEFAULT" on the first line
  // The list file's name lives in Settings::map_list_name.
};

struct MapLabel {
  MapName text;
  double latitude = 0;
  double longitude = 0;
  double min_map_size = 0;
};

struct MapSlot {
  MapName name;  // the list name (with its padding) the slot was loaded for
  double origin_latitude = 0;
  double origin_longitude = 0;
  double points_per_degree = 0;
  double use_count = 0;
  int point_count = 0;  // records stored, markers included
  // Records 1..point_count; index 0 unused. A record with X 0 is a feature marker whose Y is
  // the feature's colour.
  std::array<std::int16_t, kSlotPoints + 1> x{};
  std::array<std::int16_t, kSlotPoints + 1> y{};
  int label_count = 0;
  std::array<MapLabel, kSlotLabels + 1> labels{};  // 1..label_count
};

struct MapCache {
  std::array<MapSlot, kMapSlots> slots{};
  int chosen_entry = 1;
  int alternate_entry = 1;
  int current_slot = -1;
  int next_slot = 0;
  int locked_slot = -1;
  // The slot last loaded or drawn (its dots per degree decide the lower range clamp).
  int last_slot = -1;
  bool first_load = true;
  bool loaded_once = false;
};

struct FeatureToggles {
  bool all = true;
  bool borders = true;
  bool calls = true;
  bool dim = false;
  bool headings = true;
  bool labels = true;
  bool roads = true;
  bool railroads = true;
  bool water = true;
  bool tint = false;
};

// What a full redraw draws: everything, stations only (no map lines, no clearing), or an
// overlay (lines drawn without clearing).
enum class RedrawKind : int { kNormal = 0, kStationsOnly = 1, kOverlay = 99 };

// The DF plots of the PLOTS menu, drawn again by every redraw until SPACE ends them.
enum class StrengthPlot { kNone, kAllLevels, kHeard, kNotHeard };
struct DfPlotDisplay {
  StrengthPlot strength = StrengthPlot::kNone;
  bool fade = false;
};

struct MapState {
  MapView view;
  MapList list;
  MapCache cache;
  FeatureToggles features;
  // Indexed by the digit keys 1, 3, 5, 7 and 9; view 1 is the map list's default view.
  std::array<SavedView, 10> saved_views{};
  SavedView home_view;

  bool altitude_view = false;
  bool border_display = false;   // map borders (also dims colours 9-15)
  bool overlap_display = false;  // overlapping maps
  DfPlotDisplay df_plot;
  RedrawKind redraw_kind = RedrawKind::kNormal;
  // A key was pressed while the lines were drawn (it waits in LoopState::pending_command for
  // the dispatcher); the stations are then not drawn.
  bool drawing_interrupted = false;
  // The map lives on page 1 when the display has two pages (the text pages use page 0).
  bool map_on_second_page = false;
  // The time the last full redraw started (seconds since midnight).
  double redraw_started_s = 0;
};

}  // namespace station
