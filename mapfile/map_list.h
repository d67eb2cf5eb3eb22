// Map lists (MAPLIST.USA and its siblings): the maps the station may use and the area each
// covers. DOS text, CR LF lines:
//
//    39.0 ,Default LAT ...            line 1: default centre latitude, ",", free text
//    77.0 ,Default LON                line 2: default centre longitude (WEST positive)
//    256 ,Default range               line 3: default range
//    0 ,!KOVA1<...                    line 4: a fourth number and free text
//   any free lines ...
//   * BEGIN *                         the line that starts the entries
//   USA.MAP,39.5,96,2048,whole USA    name, centre latitude, centre longitude, range, comment
//   *OLD.MAP,38,77,16,not used        a name beginning with "*" is inactive
//
// The reader keeps the free texts of lines 1-4 as read (the station looks for "DEFAULT" and
// "!KOVA1<" in them), every entry's fields, and whether an entry is active; it never throws
// and never keeps more entries than its limit.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "mapfile/map_file.h"

namespace mapfile {

inline constexpr std::size_t kMapListMaxEntries = 170;
inline constexpr std::string_view kMapListBeginLine = "* BEGIN *";

struct MapListEntry {
  std::string name;  // up to the first comma, leading blanks dropped (the station keeps 12)
  double lat = 0;
  double lon = 0;  // WEST positive
  double range = 0;
  std::string comment;  // the rest of the line after the fourth comma, as read

  bool Active() const { return name.empty() || name.front() != '*'; }
  friend bool operator==(const MapListEntry&, const MapListEntry&) = default;
};

enum MapListHeadIndex : std::size_t {
  kListDefaultLat = 0,
  kListDefaultLon = 1,
  kListDefaultRange = 2,
  kListFourth = 3,
};

struct MapList {
  // Lines 1-4: number and the text after its comma. The default range is as written (the
  // station rounds it down to a power of two itself).
  std::array<HeaderLine, 4> head{};
  // Free lines between line 4 and "* BEGIN *", kept so a list can be written back.
  std::vector<std::string> preamble;
  std::vector<MapListEntry> entries;

  double DefaultLat() const { return head[kListDefaultLat].value; }
  double DefaultLon() const { return head[kListDefaultLon].value; }
  double DefaultRange() const { return head[kListDefaultRange].value; }
  std::size_t ActiveCount() const;
  friend bool operator==(const MapList&, const MapList&) = default;
};

enum class MapListProblem {
  kNone,
  kNoHeader,        // the file ends inside lines 1-4
  kNoBegin,         // no "* BEGIN *" line: no entries
  kTooManyEntries,  // the limit was reached; later lines were not read
};

struct MapListOptions {
  std::size_t max_entries = kMapListMaxEntries;
  // The editor lists inactive entries (and they count toward its 170); the station drops them
  // and they take no place in its table.
  bool keep_inactive = true;
};

inline constexpr MapListOptions kEditorListOptions{kMapListMaxEntries, true};
inline constexpr MapListOptions kStationListOptions{kMapListMaxEntries, false};

struct MapListReadResult {
  MapList list;
  MapListProblem problem = MapListProblem::kNone;
  std::string error;  // operator-facing text; empty when none
  int line = 0;       // the 1-based line of the problem (one past the last at the end); 0: none
  bool Ok() const { return problem == MapListProblem::kNone; }
};

MapListReadResult ReadMapList(std::string_view bytes,
                              const MapListOptions& options = kEditorListOptions);

// The bytes of a map list: lines 1-4 (number printed, ",", text), the preamble, "* BEGIN *",
// then one line an entry: "NAME,lat,lon,range,comment" with the numbers as list items.
std::string WriteMapList(const MapList& list);

}  // namespace mapfile
