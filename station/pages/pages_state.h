// What the list pages keep between drawings: one page window per table family, the list ring
// that marks a row, the find request handed to the page drawn next, and the JUST filter the
// selected-types page lists.
#pragma once

#include <string>

#include "station/core/state/display_filter.h"

namespace station {

// The entries a page shows: from `start` to `start` + 16, never past the table's count.
struct PageWindow {
  int start = 0;
  int end = 0;
};

// The yellow ring that marks a row on a list page (pixels on the 640x350 plane).
struct ListRing {
  double x = 131;
  double y = 0;
  int step = 0;  // text rows of its next move: -1, 0 or +1
  bool shown = false;
};

// What the find by callsign hands to the list page drawn next.
enum class FindKind : int {
  kNothing = 0,
  kLatestPage = 1,
  kHeardPage = 2,
  kDigisPage = 3,
  kPositsPage = 4,
  kOnMap = 5,
  kGridSquare = 6,
  kCallOnMap = 7,
};

struct FindRequest {
  FindKind kind = FindKind::kNothing;
  int row = 4;  // the found entry's row (its text row is one more)
};

struct PagesState {
  PageWindow latest;  // LSL, LSH and LSD share it
  PageWindow posits;
  PageWindow all;
  PageWindow dx;
  ListRing ring;
  FindRequest find;
  // The JUST choice; the selected-types page lists it, the map drawing reads the same value.
  DisplayFilter display_filter;
};

}  // namespace station
