// Today's report forms: any destination and information field through the rewrites, and any
// line through the third-party unwrap and a batch station on the open channel, without a fault.
// A rewrite that says it rewrote leaves a classic position where the classic readers look.
//
// The first six bytes are the destination, the rest the information field (and, whole, the
// received line).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "station/channel/info_forms.h"
#include "station/channel/third_party.h"
#include "station/decode/batch/batch_decode.h"

namespace {

bool Digit(char c) {
  return c >= '0' && c <= '9';
}

// The classic position at `at`: DDMM.mm, N/S, table, DDDMM.mm, E/W.
void CheckClassic(const std::string& info, std::size_t at) {
  if (info.size() < at + 19) std::abort();
  const std::string_view p = std::string_view(info).substr(at, 18);
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 9, 10, 11, 12, 13, 15, 16}) {
    if (!Digit(p[i])) std::abort();
  }
  if (p[4] != '.' || p[14] != '.' || (p[8] != '/' && p[8] != '\\')) std::abort();
}

void CheckRewrite(std::string_view destination, std::string_view info) {
  namespace channel = station::channel;
  const channel::InfoRewrite r = channel::RewriteInfo(destination, info, "221530z");
  if (r.bad && !r.info.empty()) std::abort();
  if (!r.Rewritten()) return;
  if (r.marks.ambiguity < 0 || r.marks.ambiguity > 4) std::abort();
  if (r.kind == channel::form::kObject || r.kind == channel::form::kItem) {
    CheckClassic(r.info, 17);
    if (r.info[25] != '/') std::abort();  // the object reader takes the primary table only
  } else if (r.kind == channel::form::kMicE) {
    CheckClassic(r.info, 8);
  } else if (r.kind == channel::form::kMessagePosition ||
             (r.kind == channel::form::kPosition && r.info[0] == '!')) {
    CheckClassic(r.info, 1);
  } else if (r.kind == channel::form::kPosition) {
    CheckClassic(r.info, 8);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string_view destination = bytes.substr(0, 6);
  CheckRewrite(destination, bytes.substr(std::min<std::size_t>(6, size)));

  std::string line(bytes);
  if (station::channel::UnwrapThirdParty(line) && line.size() > size + 3 * 12) std::abort();

  station::DecodeStation s;
  s.Connect(s.DecoderOwnParts());
  s.SetTime(platform::DateTime{2026, 12, 22, 15, 30, 0});
  s.SetOwnStation("NOCALL");
  s.settings.open_channel = true;
  for (const auto& one : station::SplitLines(bytes)) s.Feed(one);
  if (s.tables.plist[0].Mid(1, 9) != "NOCALL   ") std::abort();
  return 0;
}
