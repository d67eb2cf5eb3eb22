// Reading the map list: the default view, the SSID symbol line and the entries.
#include <cmath>
#include <filesystem>

#include "common/basic_string.h"
#include "mapfile/map_list.h"
#include "station/maps/station_maps.h"

namespace station {

namespace {

constexpr std::string_view kStartListName = "MAPLIST.USA";
constexpr std::string_view kSsidLinePrefix = "!KOVA1<";

double FiniteOr(double value, double fallback) {
  return std::isfinite(value) ? value : fallback;
}

}  // namespace

// What was read still counts (a list cut short keeps its first entries); the bottom row says
// which file, where and what is wrong, so a blank map is not a mystery.
void StationMaps::ReportDamagedList(const std::string& dos_name,
                                    const mapfile::MapListReadResult& read) {
  ShowBottomNotice(" " + dos_name + " line " + std::to_string(read.line) + ": " + read.error,
                   colour::kRed);
  screen_.Alert(3);
}

void StationMaps::ReadMapList() {
  MapState& maps = state_.maps;
  MapView& view = maps.view;
  std::string& list_name = state_.settings.map_list_name;
  const std::string dos_name = "MAPLISTS\\" + list_name;
  SetActivity("in ReadMapList");

  const auto path = platform_.files->Resolve(dos_name);
  std::error_code ec;
  if (!path || !std::filesystem::exists(*path, ec)) {
    const bool has_position =
        std::lround(view.centre_latitude) != 0 || std::lround(view.centre_longitude) != 0;
    screen_.ClearScreen();
    if (has_position) {
      screen_.ShowLongMessage("FILE NOT FOUND", colour::kRed);
      list_name = std::string(kStartListName);
      return;
    }
    const std::string why = "Can't run without " + list_name + " file!";
    screen_.ShowLongMessage(why, colour::kRed);
    links_.end.EndProgram(why);
    return;
  }
  const auto bytes = platform_.files->ReadFile(dos_name);
  if (!bytes) {
    screen_.ShowLongMessage("Can't find MAPS or MAPS directory", colour::kRed);
    return;
  }

  // Inactive entries are read too: their index is reused by the next line, as the list's
  // writers expect. A re-read starts from a clean list.
  mapfile::MapListOptions options;
  options.max_entries = 100000;
  options.keep_inactive = true;
  const mapfile::MapListReadResult read = mapfile::ReadMapList(*bytes, options);
  if (!read.Ok()) ReportDamagedList(dos_name, read);
  MapList& list = maps.list;
  list = MapList{};

  const auto& head = read.list.head;
  list.default_latitude = FiniteOr(head[mapfile::kListDefaultLat].value, 0);
  list.default_longitude = FiniteOr(head[mapfile::kListDefaultLon].value, 0);
  list.default_centre = common::Instr(head[mapfile::kListDefaultLat].comment, "DEFAULT") > 14;
  // A range of 0 or below, or no number at all, would make the view NaN or infinite: keep the
  // range the view has.
  const double range = head[mapfile::kListDefaultRange].value;
  list.default_range =
      std::isfinite(range) && range > 0 ? RoundRangeDown(range) : RoundRangeDown(view.range);
  maps.saved_views[1] = {list.default_latitude, list.default_longitude, list.default_range};

  const std::string& fourth = head[mapfile::kListFourth].comment;
  if (fourth.size() == 24 && fourth.starts_with(kSsidLinePrefix)) {
    // The table the symbols of SSIDs are read from; a "!KOVA1<" packet heard later replaces
    // it again, so the newer of the two wins.
    state_.settings.ssid_symbols = std::string(common::Mid(fourth, 8, 17));
    state_.tables.ssid_symbols = state_.settings.ssid_symbols;
  }

  int index = 1;
  for (const mapfile::MapListEntry& e : read.list.entries) {
    if (index > kMapListEntries) break;
    MapListEntry& entry = list.entries[static_cast<std::size_t>(index)];
    entry.name.Assign(e.name);
    entry.latitude = FiniteOr(e.lat, 0);
    entry.longitude = FiniteOr(e.lon, 0);
    entry.range = FiniteOr(e.range, 0);
    if (e.Active()) {
      list.last_index = index;
      ++index;
    }
  }
  if (index >= 169) {
    screen_.ClearScreen();
    screen_.PrintAt(12, 25, "Too many MAPS in MAPLIST.map file");
    screen_.PrintAt(14, 16, "Remove mapnames for maps you dont need from the file.");
    screen_.Present();
    platform_.clock->Wait(4);
  }

  // The list gives the view on its first reading, unless the configuration named one.
  const bool took_default_view =
      maps.cache.first_load && view.centre_latitude == 0 && view.centre_longitude == 0;
  view.cursor_latitude = list.default_latitude;
  view.cursor_longitude = list.default_longitude;
  links_.layers.DrawCursor();

  const bool first_read = maps.cache.first_load;
  maps.cache.first_load = false;
  if (took_default_view) {
    view.centre_latitude = list.default_latitude;
    view.centre_longitude = list.default_longitude;
    view.range = list.default_range;
  } else if (!first_read) {
    ShowBottomNotice(
        " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here. ",
        colour::kYellow);
  }
  const double rounded = RoundRangeDown(view.range);
  if (std::isfinite(rounded) && rounded > 0) view.range = rounded;
}

void StationMaps::ChangeListExtension() {
  std::string& list_name = state_.settings.map_list_name;
  const std::string answer =
      screen_.AskTextAsTyped("Current MAPLIST is " + list_name + ".  Enter another extension");
  const std::string_view extension = common::Trim(answer);
  // The extension is taken as typed: padding a short one with blanks would name a file that
  // does not exist.
  if (!extension.empty() && extension.size() <= 3) {
    list_name = "MAPLIST." + common::Upper(extension);
  }
  ReadMapList();
}

}  // namespace station
