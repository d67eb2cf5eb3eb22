// The PC clock: seconds since midnight with fractions, the date, and the ability to let time
// pass. The program's busy waits call Wait or Idle, so a virtual clock moves only then.
#pragma once

#include <string>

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
};

// "MM-DD-YYYY" and "HH:MM:SS", as DATE$ and TIME$ gave them.
std::string DateText(const DateTime& t);
std::string TimeText(const DateTime& t);

}  // namespace platform
