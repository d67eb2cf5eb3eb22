// The lines of a saved file (a backup or a history file): CR, LF or CR LF ends one, so files
// written by any system, old Macintosh ones too, read alike. A last line without an end is
// still a line.
#pragma once

#include <string_view>
#include <vector>

namespace station {

// The lines of `text`, viewing into it.
std::vector<std::string_view> SplitRecordLines(std::string_view text);

}  // namespace station
