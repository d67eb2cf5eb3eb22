/*
 * Turns tablet text lines into map positions and click actions. A line is parsed into a reading, a
 * calibration made from two reference points scales it to degrees, and the state then picks the
 * action from the button or pen mode. The calibration must exist first, because a DigitizerState
 * is constructed from one. Between clicks the state carries the last button and a move-only flag
 * that one click uses up.
 */
#include "editor/model/digitizer.h"

#include <cctype>

namespace editor {

namespace {

// One to five digits, blanks around them allowed.
std::optional<double> Reading(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  if (text.empty() || text.size() > 5) return std::nullopt;
  double v = 0;
  for (char ch : text) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
    v = v * 10 + (ch - '0');
  }
  return v;
}

}  // namespace

std::optional<DigitizerReading> ParseDigitizerLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  const std::size_t first = line.find(',');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = line.find(',', first + 1);
  const auto x = Reading(line.substr(0, first));
  const auto y = Reading(line.substr(
      first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
  if (!x || !y) return std::nullopt;
  // "01200,00340,AP1" gives x = 5000 - 1200 = 3800, y = 340 and, below, button 1.
  DigitizerReading r{5000 - *x, *y, std::nullopt};
  if (second != std::string_view::npos && second + 1 < line.size()) {
    const char last = line.back();
    // Any other last character leaves the button unset; the position still counts.
    if (last >= '0' && last <= '3') r.button = last - '0';
  }
  return r;
}

std::optional<DigitizerCalibration> DigitizerCalibration::From(const ReferencePoint& upper,
                                                               const ReferencePoint& lower) {
  const DigitizerReading& a = upper.reading;
  const DigitizerReading& b = lower.reading;
  if (a.x == b.x || a.y == b.y) return std::nullopt;
  DigitizerCalibration c;
  c.lat2_ = lower.lat;
  c.lon2_ = lower.lon;
  c.x2_ = b.x;
  c.y2_ = b.y;
  // Longitudes 100 and 98 at x 4000 and 3000 give 0.002 degrees a unit, so x 3500 reads as 99.
  c.lon_per_unit_ = (upper.lon - lower.lon) / (a.x - b.x);
  c.lat_per_unit_ = (upper.lat - lower.lat) / (a.y - b.y);
  return c;
}

std::optional<DigitizerState::Click> DigitizerState::Position(std::string_view line) {
  const auto r = ParseDigitizerLine(line);
  if (!r) return std::nullopt;
  return Click{calibration_.Lat(*r), calibration_.Lon(*r), ClickAction::kMoveOnly};
}

std::optional<DigitizerState::Click> DigitizerState::Take(std::string_view line) {
  const auto r = ParseDigitizerLine(line);
  if (!r) return std::nullopt;
  // A record without a button repeats the last one given.
  if (r->button) last_button_ = *r->button;
  const int button = pen_mode_ ? 0 : last_button_;
  Click click{calibration_.Lat(*r), calibration_.Lon(*r), ClickAction::kMoveOnly};
  // Pen mode has already turned button 3 into 0, so there only the flag stops a point being added.
  if (move_only_ || button == 3) {
    move_only_ = false;
  } else {
    click.action = button == 0   ? ClickAction::kAddPoint
                   : button == 1 ? ClickAction::kRedRoad
                                 : ClickAction::kGrayRoad;
  }
  return click;
}

}  // namespace editor
