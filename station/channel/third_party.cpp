#include "station/channel/third_party.h"

#include <string_view>

namespace station::channel {
namespace {

constexpr int kDeepest = 3;  // third-party packets inside third-party packets

// The header marks as the header parser finds them: the ">" from position 4 and the ":" from
// position 7 (0-based indices here), npos when absent or out of place.
bool HeaderMarks(std::string_view line, std::size_t& gt, std::size_t& colon) {
  gt = line.size() > 3 ? line.find('>', 3) : std::string_view::npos;
  colon = line.size() > 6 ? line.find(':', 6) : std::string_view::npos;
  return gt != std::string_view::npos && gt >= 3 && gt <= 10 && colon != std::string_view::npos &&
         colon > gt + 1;
}

// True when the path of `header` (after the ">") names `call` as one of its elements.
bool PathNames(std::string_view header, std::size_t gt, std::string_view call) {
  std::size_t at = gt + 1;
  while (at <= header.size()) {
    std::size_t end = header.find(',', at);
    if (end == std::string_view::npos) end = header.size();
    std::string_view element = header.substr(at, end - at);
    if (!element.empty() && element.back() == '*') element.remove_suffix(1);
    if (element == call) return true;
    at = end + 1;
  }
  return false;
}

bool UnwrapOnce(std::string& line) {
  std::size_t gt = 0;
  std::size_t colon = 0;
  if (!HeaderMarks(line, gt, colon) || colon + 1 >= line.size() || line[colon + 1] != '}') {
    return false;
  }
  std::string_view outer(line);
  std::string_view gate = outer.substr(0, gt);
  if (!gate.empty() && gate.back() == '*') gate.remove_suffix(1);
  const std::string_view inner = outer.substr(colon + 2);
  std::size_t inner_gt = 0;
  std::size_t inner_colon = 0;
  if (!HeaderMarks(inner, inner_gt, inner_colon)) return false;
  const std::string_view inner_header = inner.substr(0, inner_colon);
  std::string unwrapped(inner_header);
  if (!PathNames(inner_header, inner_gt, gate)) {
    unwrapped += ',';
    unwrapped += gate;
    unwrapped += '*';
  }
  unwrapped += inner.substr(inner_colon);
  line = std::move(unwrapped);
  return true;
}

}  // namespace

bool UnwrapThirdParty(std::string& line) {
  bool unwrapped = false;
  for (int depth = 0; depth < kDeepest && UnwrapOnce(line); ++depth) unwrapped = true;
  return unwrapped;
}

}  // namespace station::channel
