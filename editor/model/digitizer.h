// The digitizer tablet's records and its calibration. A record is one text line per click,
// "XXXXX,YYYYY,APn": two numbers of up to five digits and an optional button field whose last
// character is the button. The tablet's X runs the other way from longitude (west positive),
// so X is taken as 5000 minus the reading; the constant cancels in the scales.
#pragma once

#include <optional>
#include <string_view>

namespace editor {

struct DigitizerReading {
  double x = 0;  // 5000 - the first number
  double y = 0;
  std::optional<int> button;  // 0-3, when the record has a button field
};

// Nothing for a line without a comma or whose numbers are not numbers of one to five digits.
std::optional<DigitizerReading> ParseDigitizerLine(std::string_view line);

struct ReferencePoint {
  double lat = 0, lon = 0;
  DigitizerReading reading;
};

// The scales between tablet units and degrees from two reference points.
class DigitizerCalibration {
 public:
  // Nothing when the two readings share an X or a Y (a scale would be undefined).
  static std::optional<DigitizerCalibration> From(const ReferencePoint& upper,
                                                  const ReferencePoint& lower);
  double Lat(const DigitizerReading& r) const { return (r.y - y2_) * lat_per_unit_ + lat2_; }
  double Lon(const DigitizerReading& r) const { return (r.x - x2_) * lon_per_unit_ + lon2_; }

 private:
  double lat2_ = 0, lon2_ = 0, x2_ = 0, y2_ = 0, lat_per_unit_ = 0, lon_per_unit_ = 0;
};

// What a click asks of the editor.
enum class ClickAction { kMoveOnly, kAddPoint, kRedRoad, kGrayRoad };

// The open digitizer: its calibration, pen mode, the last button and the move-only flag.
class DigitizerState {
 public:
  DigitizerState(DigitizerCalibration calibration, bool pen_mode)
      : calibration_(calibration), pen_mode_(pen_mode) {}

  struct Click {
    double lat = 0, lon = 0;
    ClickAction action = ClickAction::kMoveOnly;
  };
  // A record read in the main loop; nothing for a line that gives no position.
  std::optional<Click> Take(std::string_view line);
  // A record read only for its position (set-up, begin a feature): the button is not acted on.
  std::optional<Click> Position(std::string_view line);

  void SetMoveOnly() { move_only_ = true; }
  bool MoveOnly() const { return move_only_; }
  int LastButton() const { return last_button_; }

 private:
  DigitizerCalibration calibration_;
  bool pen_mode_ = true;
  bool move_only_ = false;
  int last_button_ = 0;
};

}  // namespace editor
