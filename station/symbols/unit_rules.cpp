#include "station/symbols/unit_rules.h"

#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station {
namespace {

double TwoDigits(std::string_view text, long at) {
  return common::ParseNumber(common::Mid(text, at, 2));
}

// Digits with blanks for the imprecise places: blanks count as zeros.
double Digits(std::string_view text) {
  std::string t(text);
  for (char& c : t) {
    if (c == ' ') c = '0';
  }
  return common::ParseNumber(t);
}

}  // namespace

bool PrecisionAllows(const common::Record80& record, double range) {
  // A position whose blanked digits the decoder filled with the centre of their box carries
  // the number of them in column 17: the box decides as the blanks would have.
  const char blanked = record.At(17);
  if (blanked >= '1' && blanked <= '4') {
    const double finest = blanked == '4' ? 512 : blanked == '3' ? 128 : 8;
    if (range < finest) return false;
  }
  if (range < 8 && record.At(42) == ' ') return false;
  if (range < 128 && record.At(40) == ' ') return false;
  if (range < 512 && record.At(38) == ' ' && record.At(39) == ' ') return false;
  return true;
}

namespace {

double NowHours(const AgeClock& clock) {
  const std::string_view now = clock.now_ddhhmm;
  return TwoDigits(now, 1) * 24 + TwoDigits(now, 3) + TwoDigits(now, 5) / 60;
}

// The moment of a time text in hours on the clock's own day count and zone.
double TextHours(std::string_view time_text, const AgeClock& clock) {
  const std::string_view now = clock.now_ddhhmm;
  const double now_day = TwoDigits(now, 1);
  const double now_hour = TwoDigits(now, 3);
  const char zone = common::CharAt(time_text, 8);
  double time_h = 0;
  if (zone == 'h') {
    // Hours, minutes and seconds of today: the day is the clock's.
    time_h = now_day * 24 + TwoDigits(time_text, 2) + TwoDigits(time_text, 4) / 60;
  } else {
    time_h = TwoDigits(time_text, 2) * 24 + TwoDigits(time_text, 4) + TwoDigits(time_text, 6) / 60;
  }
  const double tz = clock.time_zone_h;
  if (clock.clock_utc) {
    if (zone == '/') time_h -= tz;
  } else if (zone == 'z') {
    time_h += tz;
  } else if (zone == 'h') {
    // An "h" stamp is UTC of today's date; near midnight the UTC date is another day than the
    // clock's, hence the 24 hours either way. On the same day it is shifted like a "z" stamp.
    if (now_hour - tz > 24) {
      time_h = 24 + tz + time_h;
    } else if (now_hour - tz < 0) {
      time_h = tz - 24 + time_h;
    } else {
      time_h = tz + time_h;
    }
  }
  return time_h;
}

// Hours from `from` to `to`, a month wrap taken into account.
double HoursBetween(double from, double to) {
  double hours = to - from;
  if (hours < -59) hours += 744;
  return hours;
}

bool HasNoStamp(std::string_view time_text) {
  return common::Mid(time_text, 2, 6).find('*') != std::string_view::npos;
}

}  // namespace

double AgeHours(std::string_view time_text, const AgeClock& clock) {
  return std::clamp(HoursBetween(TextHours(time_text, clock), NowHours(clock)), 0.0, 48.0);
}

double ReceivedAgeHours(const common::Record80& record, const AgeClock& clock) {
  return AgeHours(record.Mid(10, 8), clock);
}

double StampAgeHours(const common::Record80& record, const AgeClock& clock) {
  return AgeHours(record.Mid(18, 8), clock);
}

double DeadReckoningAgeHours(const common::Record80& record, const AgeClock& clock) {
  const std::string_view stamp = record.Mid(18, 8);
  const std::string_view received = record.Mid(10, 8);
  if (HasNoStamp(stamp)) return AgeHours(received, clock);
  const double lag = HoursBetween(TextHours(stamp, clock), TextHours(received, clock));
  if (lag < -kStampTrustHours || lag > kStampTrustHours) return AgeHours(received, clock);
  return AgeHours(stamp, clock);
}

UnitColour ChooseUnitColour(const common::Record80& record, const ColourInputs& in) {
  UnitColour out;
  const char type = record.At(18);
  out.symbol = record.At(44);
  if (in.draw_kind == 2) {
    out.colour = 1;
  } else if (in.filter_mode == "DoT") {
    out.colour = 15;
    if (type == 'M') out.symbol = 'M';
    if (type == 'W') out.symbol = 'Z';
    if (type == '@') out.symbol = 'A';
    if (type == 'X') out.symbol = 'X';
  } else {
    switch (type) {
      case '@':
      case 'W':
      case 'M':
      case '!':
        out.colour = 15;
        break;
      case '*':
        out.colour = 13;
        break;
      case '[':
      case '/':
      case '>':
        out.colour = 7;
        break;
      case '_':
      case '-':
        out.colour = 8;
        break;
      case '+':
        out.colour = 14;
        break;
      default:
        break;
    }
  }
  if (in.draw_kind == 1 && in.dx_mode) out.colour = 12;
  const char stored_symbol = record.At(44);
  if (stored_symbol == '_' || stored_symbol == 'W') {
    out.colour = 9;
    out.weather_label = true;
  }
  if (record.Mid(45, 6) == "WIDE-R" || record.Mid(53, 6) == "WIDE-R") out.colour = 10;
  const std::string_view m = record.Mid(56, 4);
  if (m == "/M7/") out.colour = 12;
  if (m == "/M6/") out.colour = 4;
  if (m == "/M5/") out.colour = 14;
  if (m == "/M4/") out.colour = 6;
  if (in.fade_gray && !in.space_mode && !in.meteor_scatter && in.received_age_h > 2) {
    out.colour = 8;
  }
  return out;
}

LatLonOffset CourseDistanceOffsets(double course, double distance_nm, double range,
                                   double cos_latitude) {
  if (course == 0) return {};
  const double d = std::min(distance_nm, 8 * range);
  const double a = (90 - course) / 57.3;
  LatLonOffset out;
  out.dlat = std::sin(a) * d / 60;
  out.dlon = cos_latitude != 0 ? std::cos(a) * d / (cos_latitude * 60) : 0;
  return out;
}

double RecordLatitude(const common::Record80& record) {
  const double deg = Digits(record.Mid(26, 2));
  const double min = Digits(record.Mid(28, 5));
  const double lat = deg + min / 60;
  return record.At(33) == 'S' ? -lat : lat;
}

double RecordLongitude(const common::Record80& record) {
  const double deg = Digits(record.Mid(35, 3));
  const double min = Digits(record.Mid(38, 5));
  const double lon = deg + min / 60;
  return record.At(43) == 'E' ? -lon : lon;
}

}  // namespace station
