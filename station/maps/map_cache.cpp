// Choosing the map for the view, the four-slot cache and loading map files into it.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "common/basic_string.h"
#include "mapfile/map_file.h"
#include "station/maps/station_maps.h"

namespace station {

// Returns the last entry in the list that holds the whole view, so later entries win over earlier
// ones. The alternate becomes the match before it: if entries 1, 4 and 9 fit, the result is 9 with
// 4 as the alternate. When none fits, the result is 1 and the alternate keeps its old value.
int ChooseEntry(const MapList& list, const MapView& view, int& alternate) {
  // 57.296 is the number of degrees in a radian.
  const double c = std::cos(view.centre_latitude / 57.296);
  int chosen = 1;
  for (int i = 1; i <= list.last_index && i <= kMapListEntries; ++i) {
    const MapListEntry& e = list.entries[static_cast<std::size_t>(i)];
    // The offset from the entry's centre plus the view's own range must stay below the entry's
    // range. A view of range 16 that lies one degree of latitude off needs more than 60 + 16 = 76,
    // so an entry of 64 fails and one of 128 passes.
    if (std::fabs(view.centre_longitude - e.longitude) * 45 * c + view.range < e.range &&
        std::fabs(view.centre_latitude - e.latitude) * 60 + view.range < e.range) {
      alternate = chosen;
      chosen = i;
    }
  }
  return chosen;
}

// The lower limit depends on how fine the slot is. A range of 0.05 becomes 0.125 on a slot of 1200
// points per degree but stays 0.05 on one of 2400, where the floor is 0.03125.
double ClampRange(double range, double slot_points_per_degree) {
  if (std::isnan(range) || range > 8192) return 8192;
  // Written as a negated comparison so that a scale that is not a number counts as coarse.
  if (range < 0.125 && !(slot_points_per_degree >= 2400)) range = 0.125;
  if (range < 0.03125) range = 0.03125;
  return range;
}

// Takes slots in turn from next_slot, stepping over the locked one, and compares use counts only
// when that runs past the last slot. With counts 5, 2, 7, 3 and slot 1 locked, slot 3 is chosen.
int PickSlotToFill(MapCache& cache) {
  int slot = cache.next_slot;
  if (slot == cache.locked_slot) slot = cache.next_slot + 1;
  if (slot > kMapSlots - 1) {
    // Every slot was filled in turn: the least used one goes, never the locked one.
    double least = 9999;
    slot = -1;
    for (int i = 0; i < kMapSlots; ++i) {
      if (i == cache.locked_slot) continue;
      const double count = cache.slots[static_cast<std::size_t>(i)].use_count;
      // The first unlocked slot is taken whatever its count, so a slot is found even if all counts
      // are above 9999.
      if (slot == -1 || count < least) {
        least = count;
        slot = i;
      }
    }
    // The counts start over, so the next comparison weighs the use since this one.
    for (MapSlot& s : cache.slots) s.use_count = 1;
  }
  return slot;
}

// Points and labels are stored from index 1, and what exceeds kSlotPoints or kSlotLabels is left
// out. The slot is filled even when the reader reports a problem; the returned text is that
// problem.
std::string FillSlot(MapSlot& slot, std::string_view bytes, double vertical_aspect) {
  const mapfile::StationMapResult read = mapfile::ReadStationMap(bytes);
  const mapfile::StationMap& map = read.map;
  slot.origin_latitude = map.OriginLat();
  slot.origin_longitude = map.OriginLon();
  slot.points_per_degree = map.DotsPerDegree();
  int count = 0;
  for (const mapfile::Record& r : map.Records()) {
    if (count >= kSlotPoints) break;
    ++count;
    const auto i = static_cast<std::size_t>(count);
    slot.x[i] = r.x;
    // Only real points are scaled. In the other records y carries the feature colour that PltLines
    // looks up, so it must pass through unchanged.
    slot.y[i] = r.IsPoint() ? static_cast<std::int16_t>(std::lround(r.y * vertical_aspect)) : r.y;
  }
  slot.point_count = count;
  int labels = 0;
  for (const mapfile::StationLabel& l : map.Labels()) {
    if (labels >= kSlotLabels) break;
    ++labels;
    MapLabel& label = slot.labels[static_cast<std::size_t>(labels)];
    label.text.Assign(l.name.View());
    label.latitude = l.lat;
    label.longitude = l.lon;
    label.min_map_size = l.range_miles;
  }
  slot.label_count = labels;
  return read.error;
}

// A drive letter, a leading backslash or a leading ".." means the name already has its own path; a
// plain "A.MAP" becomes "MAPS\A.MAP".
std::string MapFileName(std::string_view entry_name) {
  const std::string name(common::TrimRight(entry_name));
  if (common::CharAt(name, 2) == ':' || common::CharAt(name, 1) == '\\' || name.starts_with("..")) {
    return name;
  }
  return "MAPS\\" + name;
}

void StationMaps::ChooseAndShowMap() {
  MapState& maps = state_.maps;
  state_.screen.display_name = "MAP";
  maps.redraw_started_s = platform_.clock->SecondsSinceMidnight();
  maps.view.vertical_aspect = state_.screen.vertical_scale;
  maps.view.screen_centre_y = state_.screen.vertical_centre;
  maps.view.cos_latitude = std::cos(maps.view.centre_latitude / 57.296);
  // With a locked slot the choice is left alone, so unlocking does not find it changed by the
  // views shown meanwhile.
  if (maps.cache.locked_slot == -1) {
    maps.cache.chosen_entry = ChooseEntry(maps.list, maps.view, maps.cache.alternate_entry);
  }
  FindOrLoad();
}

// Looks for the chosen map in the cache, loads it if it is absent and then redraws. A current_slot
// of -1 stands for "not in memory" throughout; if it is still -1 after the load, the slot drawn
// before is taken back.
void StationMaps::FindOrLoad() {
  MapState& maps = state_.maps;
  MapCache& cache = maps.cache;
  MapView& view = maps.view;
  const MapName& chosen_name =
      maps.list
          .entries[static_cast<std::size_t>(std::clamp(cache.chosen_entry, 1, kMapListEntries))]
          .name;
  const int old_slot = cache.current_slot;
  cache.current_slot = -1;
  for (int i = 0; i < kMapSlots; ++i) {
    if (cache.slots[static_cast<std::size_t>(i)].name == chosen_name) cache.current_slot = i;
  }
  // The lock overrides the search, so a locked map stays and nothing is loaded for the newly
  // chosen name.
  if (cache.locked_slot != -1) cache.current_slot = cache.locked_slot;
  if (cache.current_slot != old_slot && !maps.border_display) maps.view.map_size = view.range;
  if (cache.current_slot == -1) LoadChosenMap();
  if (cache.current_slot == -1) cache.current_slot = old_slot;
  if (!cache.loaded_once) {
    const std::string why = "Can't find MAPS!  Did you use PKUNZIP -d when you installed KOVA???";
    screen_.ShowStatusWarning(why, colour::kRed);
    links_.end.EndProgram(why);
    return;
  }
  if (cache.current_slot != -1) cache.last_slot = cache.current_slot;
  const double ppd = cache.last_slot >= 0
                         ? cache.slots[static_cast<std::size_t>(cache.last_slot)].points_per_degree
                         : 0;
  // The limit can be applied only now, because it depends on the scale of the slot that was just
  // found or loaded.
  view.range = ClampRange(view.range, ppd);
  if (view.range > maps.view.map_size && !maps.altitude_view) maps.view.map_size = view.range;
  RedrawSequence();
  // Shown after the redraw, which clears the page and its text. The exchange empties the notice,
  // so it appears once per load.
  if (!damaged_map_notice_.empty()) {
    ShowBottomNotice(std::exchange(damaged_map_notice_, {}), colour::kRed);
    screen_.Alert(3);
  }
}

// Tells FindOrLoad the outcome through current_slot: the filled slot on success, 0 when the file
// does not exist, and an untouched -1 when it cannot be read.
void StationMaps::LoadChosenMap() {
  MapState& maps = state_.maps;
  MapCache& cache = maps.cache;
  const MapListEntry& entry =
      maps.list
          .entries[static_cast<std::size_t>(std::clamp(cache.chosen_entry, 1, kMapListEntries))];
  const int slot = PickSlotToFill(cache);
  const std::string trimmed(entry.name.Trimmed());
  ShowBottomNotice(
      "   ******   LOADING  NEW  MAP  (" + trimmed + ")  INTO  ON-LINE  MEMORY   ******   ",
      colour::kRed);
  SetActivity("in LoadMap " + trimmed);
  const std::string dos_name = MapFileName(entry.name.View());
  const auto path = platform_.files->Resolve(dos_name);
  std::error_code ec;
  if (path && !std::filesystem::exists(*path, ec)) {
    ReportMissingFile(dos_name);
    cache.current_slot = 0;
    platform_.clock->Wait(1);
    return;
  }
  const auto bytes = path ? platform_.files->ReadFile(dos_name) : std::nullopt;
  if (!bytes) {
    // The previous slot stays the one drawn.
    screen_.ShowLongMessage("Maps or MAPS directory not found!", colour::kRed);
    return;
  }
  cache.loaded_once = true;
  // Read into scratch and commit only the whole result, so a slot never holds one map's
  // points under another map's name.
  if (!scratch_) scratch_ = std::make_unique<MapSlot>();
  *scratch_ = MapSlot{};
  const std::string problem = FillSlot(*scratch_, *bytes, state_.screen.vertical_scale);
  // What could be read is drawn; once it is, the bottom row says which file is damaged, where
  // and how.
  if (!problem.empty()) damaged_map_notice_ = common::Left(" " + dos_name + " " + problem, 80);
  scratch_->name = entry.name;
  // The scratch slot starts with a default count, so the count of the slot being replaced is
  // carried over before the swap.
  scratch_->use_count = cache.slots[static_cast<std::size_t>(slot)].use_count;
  std::swap(cache.slots[static_cast<std::size_t>(slot)], *scratch_);
  cache.current_slot = slot;
  cache.next_slot = slot + 1;
}

// Calls FindOrLoad directly, since ChooseAndShowMap would choose by the view again and undo the
// swap. A second call swaps back.
void StationMaps::AltMap() {
  std::swap(state_.maps.cache.chosen_entry, state_.maps.cache.alternate_entry);
  FindOrLoad();
}

void StationMaps::OverlayMap() {
  std::swap(state_.maps.cache.chosen_entry, state_.maps.cache.alternate_entry);
  // Makes PltLines skip clearing the page, so the other map is drawn over the one on screen.
  // PltLines sets the kind back to normal afterwards.
  state_.maps.redraw_kind = RedrawKind::kOverlay;
  FindOrLoad();
}

void StationMaps::ToggleLock() {
  MapCache& cache = state_.maps.cache;
  const bool lock = cache.locked_slot == -1;
  cache.locked_slot = lock ? cache.current_slot : -1;
  if (lock && cache.locked_slot == -1) return;  // nothing drawn yet to lock
  screen_.Box(1, 1, 639, 336 * state_.screen.vertical_scale, lock ? 15 : 0);
  screen_.Present();
}

void StationMaps::WhichMaps() {
  screen_.ClearScreen();
  state_.screen.display_name = "MAPS";  // a page: stations are not drawn over it
  screen_.PrintAt(2, 1, "MAP DISTRO's LOADED:");
  int row = 5;
  int column = 1;
  for (const std::string& name : platform_.files->List("MAPS\\*.TXT")) {
    screen_.PrintAt(row, column, name);
    column += 16;
    // Columns run 1, 17, 33, 49, 65, which gives five names to a row.
    if (column > 65) {
      column = 1;
      ++row;
    }
  }
  screen_.Present();
}

}  // namespace station
