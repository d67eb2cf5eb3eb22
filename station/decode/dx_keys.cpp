#include "station/decode/dx_keys.h"

#include "platform/keyboard/keyboard.h"

namespace station {
namespace {
const std::string kAltF = platform::ExtendedKey(platform::scan::AltLetter('F'));
}  // namespace

double DxBandFilterOf(std::string_view answer) {
  if (answer == "H") return 1;
  if (answer == "V") return 2;
  return 0;
}

bool DxKeys::HandleKey(const std::string& key) {
  if (key != kAltF) return false;
  settings_.dx_band_filter = DxBandFilterOf(screen_.AskText(kDxFilterQuestion));
  screen_.ShowStatusWarning(" The ALL page is not built yet", colour::kRed);
  return true;
}

}  // namespace station
