/*
 * Handles two extended keys: one stores a band filter in the shared settings and then shows page
 * A, the other reads the prefix file again at each press and prints the labels that fall inside
 * the map. Other keys are returned unhandled, and nothing is kept between presses.
 */
#include "station/decode/dx_keys.h"

#include <cmath>
#include <optional>

#include "common/basic_string.h"
#include "platform/keyboard/keyboard.h"
#include "station/decode/dx_prefixes.h"

namespace station {
namespace {
const std::string kAltF = platform::ExtendedKey(platform::scan::AltLetter('F'));
const std::string kAltA = platform::ExtendedKey(platform::scan::AltLetter('A'));
constexpr double kRightEdge = 616;
constexpr double kLeftEdge = 8;
}  // namespace

double DxBandFilterOf(std::string_view answer) {
  if (answer == "H") return 1;
  if (answer == "V") return 2;
  return 0;
}

PrefixLabel PlacePrefixLabel(std::string_view prefix, double x, double y, double row_height,
                             double vertical_scale) {
  PrefixLabel label;
  // The test is negated so that a NaN coordinate fails it too and leaves the row 0 that
  // PrefixOverlay skips. Since y exceeds one row height, an accepted label has row 1 or more.
  if (!(y > row_height && y < 349 * vertical_scale && x > kLeftEdge && x < kRightEdge)) {
    return label;
  }
  label.row = static_cast<int>(std::lround(y / row_height));
  label.column = static_cast<int>(std::lround(x / 8)) + 3;
  // At x = 600 the column is 75 + 3 = 78 and lround(16 / 8) leaves two characters, so a
  // three-letter prefix loses its last one.
  label.text = common::Left(common::TrimRight(prefix), std::lround((kRightEdge - x) / 8));
  return label;
}

bool DxKeys::HandleKey(const std::string& key) {
  if (key == kAltF) {
    settings_.dx_band_filter = DxBandFilterOf(screen_.AskText(kDxFilterQuestion));
    pages_.ShowPage('A');
    return true;
  }
  if (key == kAltA) {
    PrefixOverlay();
    return true;
  }
  return false;
}

void DxKeys::PrefixOverlay() {
  const std::optional<std::string> text =
      files_ != nullptr ? files_->ReadFile(kDxPrefixFile) : std::nullopt;
  if (!text) {
    screen_.PrintAt(1, 52, std::string(kDxPrefixFile) + "-NotFound");
    return;
  }
  const double h = screen_.Px().h;
  for (const DxPrefixEntry& entry : ParseDxPrefixes(*text)) {
    const PrefixLabel label = PlacePrefixLabel(entry.prefix, map_.X(entry.longitude_west),
                                               map_.Y(entry.latitude), h, map_.VerticalScale());
    if (label.row > 0) screen_.PrintAt(label.row, label.column, label.text);
  }
}

}  // namespace station
