// The PC clock: seconds since midnight with fractions, the date, and the ability to let time
// pass. The program's busy waits call Wait or Idle, so a virtual clock moves only then.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct DateTime {
  int year = 2000;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  double second = 0;  // with fractions
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double SecondsSinceMidnight() = 0;
  virtual DateTime Now() = 0;
  // Sets the program's idea of the time (kept as an offset; the system clock is not touched).
  virtual void Set(const DateTime& when) = 0;
  // Lets `seconds` pass (a delay).
  virtual void Wait(double seconds) = 0;
  // Called by polling loops that found nothing to do: a real clock sleeps a moment, a virtual
  // clock steps forward a little.
  virtual void Idle() = 0;
  // Called by the main loop between two passes: a real clock sleeps long enough that an idle
  // program costs almost nothing, a virtual clock steps as Idle does.
  virtual void BetweenPasses() { Idle(); }
};

// "MM-DD-YYYY" and "HH:MM:SS", as DATE$ and TIME$ gave them.
std::string DateText(const DateTime& t);
std::string TimeText(const DateTime& t);

// A date and time as seconds since 1970-01-01 00:00 on the same (local) calendar, and back;
// used for intervals that must not wrap at midnight.
double CivilSeconds(const DateTime& t);
DateTime FromCivilSeconds(double seconds);
// "YYYY-MM-DD HH:MM[:SS]" (or with "T" between); nothing when it is not a valid date.
std::optional<DateTime> ParseDateTime(std::string_view text);
// The host's local date and time now.
DateTime HostNow();

}  // namespace platform
