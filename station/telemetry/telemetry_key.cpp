#include "station/telemetry/telemetry_key.h"

#include <algorithm>
#include <vector>

#include "platform/keyboard/keyboard.h"
#include "station/telemetry/telemetry_page.h"

namespace station {
namespace {
const std::string kAltT = platform::ExtendedKey(platform::scan::AltLetter('T'));
constexpr int kTitleFrameColour = 14;
constexpr int kTableFrameColour = 5;
}  // namespace

bool TelemetryKey::HandleKey(const std::string& key) {
  if (key != kAltT) return false;
  ShowPage(true);
  return true;
}

void TelemetryKey::ShowPage(bool clear) {
  if (clear) screen_.ClearScreen();
  screen_state_.display_name = "TLM";
  const std::vector<PageRow> rows =
      TelemetryPageRows(tables_, ReadDefinitions(messages_), screen_.Rows());
  for (const PageRow& row : rows) screen_.PrintAt(row.row, row.column, row.text);
  // The frame: the title row, and the table from its names down to its last row, above the
  // status and monitor rows.
  const double h = screen_.Px().h;
  const int last_row = std::max(rows.back().row + 1, kTelemetryHeadRows);
  screen_.Box(8, h - 2, 631, 2 * h + 1, kTitleFrameColour);
  screen_.Box(0, 3 * h - 2, 639, std::min(last_row * h + 1, screen_.Px().status_top - 2),
              kTableFrameColour);
}

}  // namespace station
