/*
 * Answers a search for a callsign's first characters or a grid square by describing what to show,
 * without changing the tables or the view. Text starting with "[" is read as a grid square and
 * turned into a position and range. Other text is looked up in both the LATEST list and the
 * P-List, and the page on display decides which match counts.
 */
#include "station/cursor/find_station.h"

#include <algorithm>

#include "common/basic_string.h"
#include "common/fixed_text.h"
#include "station/decode/grid_square.h"
#include "station/symbols/unit_rules.h"

namespace station {
namespace {

// The last entry from 1 to the count whose first n characters, in upper case, are `c`.
template <typename List>
int LastMatch(const List& list, int count, const std::string& c) {
  int found = -1;
  const long n = static_cast<long>(c.size());
  for (int i = 1; i <= std::min(count, kMaxEntries); ++i) {
    // Only the entry is put into upper case, so c must already be in upper case to match.
    if (common::Upper(common::Left(list[static_cast<std::size_t>(i)].View(), n)) == c) found = i;
  }
  return found;
}

FindAnswer GridSquare(const std::string& c, double range) {
  FindAnswer a;
  const GridSquareResult grid = ParseGdSq(c, 0, "ABCD");
  // The 25 blanks put the position at column 26, where station records hold it, so the usual
  // record readers can be used.
  const common::Record80 record(std::string(25, ' ') + grid.position);
  a.kind = FindKind::kGridSquare;
  a.latitude = RecordLatitude(record);
  a.longitude = RecordLongitude(record);
  a.range = range < 128 ? 64 : (range > 512 ? 512 : range);
  return a;
}

}  // namespace

FindAnswer FindByCallOrGrid(const Tables& tables, const std::string& c,
                            const std::string& page_name, double range) {
  if (!c.empty() && c[0] == '[') return GridSquare(c, range);
  FindAnswer a;
  a.latest = LastMatch(tables.latest, tables.latest_count, c);
  a.station = LastMatch(tables.plist, tables.p_count, c);
  if (page_name != "MAP") {
    if (a.station >= 0 && (page_name == "POSITS" || a.latest < 0)) {
      a.kind = FindKind::kPositsPage;
      // Pages hold 16 entries, the first on row 5: station 37 gives page start 32 and row 10.
      a.page_start = 16 * (a.station / 16);
      a.row = a.station - a.page_start + 5;
    } else if (a.latest >= 0) {
      a.kind = page_name == "LSH"   ? FindKind::kHeardPage
               : page_name == "LSD" ? FindKind::kDigisPage
                                    : FindKind::kLatestPage;
      a.page_start = 16 * (a.latest / 16);
      a.row = a.latest - a.page_start + 5;
    }
  } else if (a.station >= 0) {
    a.kind = FindKind::kOnMap;
  } else if (a.latest >= 0) {
    a.kind = FindKind::kCallOnMap;
  }
  // List matches give rows 5 to 20, so this affects only answers whose row was not worked out
  // above.
  if (a.row > 24 || a.row < 4) a.row = 4;
  return a;
}

}  // namespace station
