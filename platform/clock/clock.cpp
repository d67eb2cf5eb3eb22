/*
 * Converts between calendar fields and a count of seconds since 1970-01-01, and formats, parses
 * and reads such times. CivilSeconds and FromCivilSeconds work through the two day-number helpers,
 * and no time zone enters their arithmetic; only HostNow asks the host for its local time.
 * ParseDateTime sends its result through both to check the day against the month.
 */
#include "platform/clock/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from 1 March, which puts a leap day at the very end: January and February
  // belong to the year before.
  y -= m <= 2;
  // Rounds towards minus infinity, so year -1 falls in era -1 with yoe 399 and yoe stays within 0
  // to 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // 1 March gives 0, and 29 February gives (153 * 11 + 2) / 5 + 29 - 1 = 365.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil; the two must keep the same day shift and the same March-based
// year.
void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

// Holds a field to two digits so the text keeps its width: 120 becomes 99 and -5 becomes 0.
int Clamp2(int v) {
  return v < 0 ? 0 : (v > 99 ? 99 : v);
}

}  // namespace

std::string DateText(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", Clamp2(t.month), Clamp2(t.day),
                t.year < 0 ? 0 : (t.year > 9999 ? 9999 : t.year));
  return buf;
}

std::string TimeText(const DateTime& t) {
  char buf[32];
  // Drops the fraction, so 59.9 shows as 59 and not as 60.
  const double s = std::isfinite(t.second) ? std::floor(t.second) : 0;
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", Clamp2(t.hour), Clamp2(t.minute),
                Clamp2(static_cast<int>(s)));
  return buf;
}

double CivilSeconds(const DateTime& t) {
  const long long days =
      DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
  return static_cast<double>(days) * 86400.0 + t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

DateTime FromCivilSeconds(double seconds) {
  if (!std::isfinite(seconds)) seconds = 0;
  const double days = std::floor(seconds / 86400.0);
  double rest = seconds - days * 86400.0;
  if (rest < 0) rest = 0;
  // A time just below zero, such as -1e-20, falls in day -1, and adding 86400 rounds to a full
  // day; without this cap the hour would be 24.
  if (rest >= 86400.0) rest = std::nextafter(86400.0, 0.0);
  DateTime t;
  CivilFromDays(static_cast<long long>(days), t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  rest -= t.hour * 3600.0;
  t.minute = static_cast<int>(rest / 60);
  t.second = rest - t.minute * 60.0;
  return t;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char sep = 0;
  const std::string copy(text);
  const int n = std::sscanf(copy.c_str(), "%d-%d-%d%c%d:%d:%d", &y, &mo, &d, &sep, &h, &mi, &s);
  // Three fields are a date alone, taken as midnight; six add the separator, hour and minute, and
  // seven the seconds. Four or five mean a time that breaks off.
  if (n != 3 && n < 6) return std::nullopt;
  if (n >= 4 && sep != ' ' && sep != 'T') return std::nullopt;
  if (y < 1900 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 ||
      mi > 59 || s < 0 || s > 59) {
    return std::nullopt;
  }
  DateTime t{y, mo, d, h, mi, static_cast<double>(s)};
  // Reject 31 February and the like: the calendar must give back the same day.
  const DateTime back = FromCivilSeconds(CivilSeconds(t));
  if (back.month != mo || back.day != d) return std::nullopt;
  return t;
}

DateTime HostNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  // to_time_t may round rather than truncate, so a fraction outside 0 to 1 is dropped below.
  const double frac =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(secs)).count();
  DateTime t{local.tm_year + 1900, local.tm_mon + 1,
             local.tm_mday,        local.tm_hour,
             local.tm_min,         local.tm_sec + (frac >= 0 && frac < 1 ? frac : 0)};
  return t;
}

}  // namespace platform
