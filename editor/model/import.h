// TASKS-I, TASKS-O and LABELS-I: the features and labels of another map that fall within this
// map's box around the view centre, converted to this map's origin and scale. An import adds
// them as one undoable command; an overlay only returns the lines to draw; a label import adds
// only the labels. A compressed map, or one without a positive scale, is refused.
#pragma once

#include <string>
#include <vector>

#include "editor/model/commands.h"

namespace editor {

enum class ImportMode { kImport, kOverlay, kLabels };

inline constexpr std::string_view kCompressedImportMessage =
    "OOPS, Cannot use a map in COMPRESSED format!";

struct ImportRequest {
  ImportMode mode = ImportMode::kImport;
  int colour = 0;  // 0 takes every feature
  double view_lat = 0, view_lon = 0;
};

// One feature as drawn: its colour and the points taken, in this map's dots.
struct DrawnLine {
  int colour = 0;
  std::vector<Record> points;
  bool last_outside = false;
};

struct ImportResult {
  Outcome outcome;
  std::vector<DrawnLine> lines;
  std::vector<int> zero_ys;  // Y in the other map of each point moved off X = 0
  int labels_added = 0;
};

ImportResult ImportMap(Session& s, const mapfile::MapData& other, const ImportRequest& request);

}  // namespace editor
