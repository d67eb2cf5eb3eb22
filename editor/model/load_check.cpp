/*
 * Decides whether a map that has been read can be edited, and repairs it in place if so. Problems
 * that rule the map out return before any repair; damage that only cut the reading short keeps its
 * message and goes on to the mending.
 */
#include "editor/model/load_check.h"

#include <algorithm>

namespace editor {

namespace {

using mapfile::ReadProblem;

// Ends the table with the end marker (0, 0) and gives every X = 0 record a name.
bool Mend(mapfile::MapData& map) {
  // The end marker is settled first because it is itself an X = 0 record and counts towards the
  // names needed.
  bool changed = false;
  if (map.records.empty() || map.records.back().IsPoint()) {
    map.records.push_back({0, 0});
    changed = true;
  } else if (map.records.back().y != 0) {
    // A closing header with no points after it is turned into the end marker.
    map.records.back().y = 0;
    changed = true;
  }
  const auto markers = static_cast<std::size_t>(
      std::count_if(map.records.begin(), map.records.end(),
                    [](const mapfile::Record& r) { return r.IsMarker(); }));
  if (map.names.size() > markers) {
    map.names.resize(markers);
    changed = true;
  }
  if (map.names.size() < markers) {
    while (map.names.size() + 1 < markers) map.names.emplace_back();
    map.names.emplace_back(mapfile::kEndMarkerName);
    changed = true;
  }
  return changed;
}

}  // namespace

LoadVerdict CheckLoadedMap(mapfile::MapReadResult& read) {
  LoadVerdict v;
  switch (read.problem) {
    case ReadProblem::kNoHeader:
    case ReadProblem::kBadScale:
    case ReadProblem::kTooManyRecords:
    case ReadProblem::kTooManyNames:
    case ReadProblem::kTooManyLabels:
      v.refused = true;
      v.message = "Map refused: " + read.error;
      return v;
    case ReadProblem::kNoEndMarker:
    case ReadProblem::kBadRecord:
    case ReadProblem::kPointAtZero:
    case ReadProblem::kValueTooBig:
      v.message = read.error + ". Map read as far as it goes.";
      break;
    case ReadProblem::kNone:
      break;
  }
  v.mended = Mend(read.map);
  if (v.mended && v.message.empty())
    v.message = "Map file lacked its end marker or feature names: they were added.";
  // Checked after mending, as an added end marker can take a table of 18000 records to 18001.
  if (read.map.records.size() > mapfile::kEditorMaxRecords) {
    v.refused = true;
    v.message = "Map refused: more than 18000 map records";
  }
  return v;
}

}  // namespace editor
