#include "station/channel/third_party.h"

#include <array>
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

// The inner line of a third-party line and the gateway that sent it; false when it is none.
bool InnerLine(std::string_view line, std::string_view& inner, std::string_view& gate) {
  // Nearly every line is no third-party line: the "}" after the first ":" tells at once.
  const std::size_t first_colon = line.size() > 6 ? line.find(':', 6) : std::string_view::npos;
  if (first_colon == std::string_view::npos || first_colon + 1 >= line.size() ||
      line[first_colon + 1] != '}') {
    return false;
  }
  std::size_t gt = 0;
  std::size_t colon = 0;
  if (!HeaderMarks(line, gt, colon)) return false;
  gate = line.substr(0, gt);
  if (!gate.empty() && gate.back() == '*') gate.remove_suffix(1);
  inner = line.substr(colon + 2);
  std::size_t inner_gt = 0;
  std::size_t inner_colon = 0;
  return HeaderMarks(inner, inner_gt, inner_colon);
}

}  // namespace

bool UnwrapThirdParty(std::string& line) {
  std::array<std::string_view, kDeepest> gates{};
  std::size_t count = 0;
  std::string_view inner(line);
  std::string_view next;
  std::string_view gate;
  while (count < gates.size() && InnerLine(inner, next, gate)) {
    gates[count++] = gate;
    inner = next;
  }
  if (count == 0) return false;
  std::size_t gt = 0;
  std::size_t colon = 0;
  HeaderMarks(inner, gt, colon);
  const std::string_view header = inner.substr(0, colon);
  std::string unwrapped(header);
  // The gateway nearest the inner station first.
  for (std::size_t k = count; k-- > 0;) {
    if (PathNames(header, gt, gates[k])) continue;
    unwrapped += ',';
    unwrapped += gates[k];
    unwrapped += '*';
  }
  unwrapped += inner.substr(colon);
  line = std::move(unwrapped);
  return true;
}

}  // namespace station::channel
