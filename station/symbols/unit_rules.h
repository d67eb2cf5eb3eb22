// The rules the station drawing applies to one P-List record before it draws anything: is the
// position precise enough for the view, what colour does the entry get, how old is it, and
// where does a course and distance lead. Pure functions of the record and a few settings.
#pragma once

#include <string>
#include <string_view>

#include "common/fixed_text.h"

namespace station {

// Hidden at ranges finer than the reported digits support: below range 8 when the hundredths
// of the longitude minutes (column 42) are blank, below 128 when its units (column 40) are,
// below 512 when its tens (columns 38-39) are. A digit 1-4 in column 17 (digits the sender
// blanked, the decoder filled with the centre of their box) hides it below 8 (1 or 2), 128 (3)
// or 512 (4).
bool PrecisionAllows(const common::Record80& record, double range);

// The clock the ages are measured against.
struct AgeClock {
  std::string now_ddhhmm = "010000";  // the station's current day-hour-minute stamp
  bool clock_utc = false;             // the PC clock keeps UTC
  double time_zone_h = -5;
};

// Hours since a time text: 8 characters, the report type or flag, DDHHMM (or HHMMSS before an
// "h"), and the zone character. Clamped to 0..48, a month wrap taken into account.
double AgeHours(std::string_view time_text, const AgeClock& clock);
// The two time texts of a record: received time (flag column 10 and columns 11-16) and the
// station's own time stamp (type column 18 and columns 19-25).
double ReceivedAgeHours(const common::Record80& record, const AgeClock& clock);
double StampAgeHours(const common::Record80& record, const AgeClock& clock);

// The age dead reckoning moves an entry by. The station's own stamp says when it stood at the
// reported place, but only a stamp that agrees with the time it was heard is believed: a
// report without one ("******"), from a sender whose clock is off by hours or days, or played
// back from an old log would otherwise be pushed on for the whole 48-hour cap, hundreds of
// miles away. Those are moved on from the time they were heard.
constexpr double kStampTrustHours = 1;
double DeadReckoningAgeHours(const common::Record80& record, const AgeClock& clock);

struct ColourInputs {
  int draw_kind = 0;  // 0 redraw, 1 fresh report, 2 previous position of a moved station
  std::string_view filter_mode;
  bool dx_mode = false;
  bool fade_gray = false;
  bool space_mode = false;
  bool meteor_scatter = false;
  double received_age_h = 0;  // only read when fading applies
};

struct UnitColour {
  int colour = 12;
  char symbol = '/';           // the symbol to draw (the "DoT" mode draws the report type)
  bool weather_label = false;  // a weather station: its label may become the weather summary
};

UnitColour ChooseUnitColour(const common::Record80& record, const ColourInputs& in);

// The offsets in degrees of a course (degrees) and a distance (nautical miles, clamped to
// 8 x range): north is +dlat, west is -dlon. Both 0 for course 0.
struct LatLonOffset {
  double dlat = 0;
  double dlon = 0;
};
LatLonOffset CourseDistanceOffsets(double course, double distance_nm, double range,
                                   double cos_latitude);

// Latitude and longitude of a record in decimal degrees (longitude positive west): columns
// 26-33 DDMM.mmN and 35-43 DDDMM.mmW. Digits that are blanks read as 0.
double RecordLatitude(const common::Record80& record);
double RecordLongitude(const common::Record80& record);

}  // namespace station
