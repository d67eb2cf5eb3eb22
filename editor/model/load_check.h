// What the editor does with a map file it has read: refuse it (no header, no usable scale, more
// than its tables hold) or mend what a short or damaged file left (the end marker and the
// names the invariants need), so every command can rely on them.
#pragma once

#include <string>

#include "mapfile/map_file.h"

namespace editor {

struct LoadVerdict {
  bool refused = false;
  bool mended = false;  // the map differs from the file: it counts as modified
  std::string message;  // "" when the file was read whole
};

LoadVerdict CheckLoadedMap(mapfile::MapReadResult& read);

}  // namespace editor
