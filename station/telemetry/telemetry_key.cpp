#include "station/telemetry/telemetry_key.h"

#include "platform/keyboard/keyboard.h"
#include "station/telemetry/telemetry_page.h"

namespace station {
namespace {
const std::string kAltT = platform::ExtendedKey(platform::scan::AltLetter('T'));
}  // namespace

bool TelemetryKey::HandleKey(const std::string& key) {
  if (key != kAltT) return false;
  ShowPage(true);
  return true;
}

void TelemetryKey::ShowPage(bool clear) {
  if (clear) screen_.ClearScreen();
  screen_state_.display_name = "TLM";
  for (const PageRow& row : TelemetryPageRows(tables_, ReadDefinitions(messages_), screen_.Rows()))
    screen_.PrintAt(row.row, row.column, row.text);
}

}  // namespace station
