// Text files cut into lines: a LF ends a line and a CR before it is dropped, so DOS (CR LF) and
// Unix files read alike. A last line without its LF still counts.
#pragma once

#include <string_view>
#include <vector>

namespace common {

// The lines of `text`, viewing into it.
std::vector<std::string_view> SplitTextLines(std::string_view text);

}  // namespace common
