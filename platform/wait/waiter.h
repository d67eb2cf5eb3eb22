// The wait between two passes of a program's main loop. It returns when a key, a mouse or
// window event, a byte on a watched descriptor or the nearest due time comes, and at once when
// one is there already, so input is seen without delay and an idle program sleeps.
#pragma once

#include "platform/wait/wakeups.h"

namespace platform {

// The window's side of the wait (the SDL window implements it).
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // Takes in what the window system has sent; true when anything came since the last call (a
  // key, the pointer, a button, the window exposed, resized or closed), so the program should
  // look at its input now.
  virtual bool TakeEvents() = 0;
  // The descriptor that turns readable when the window system sends something; -1 when there
  // is none to wait on.
  virtual int Descriptor() const = 0;
  // Seconds until the window must be looked at again without an event: a picture waiting to be
  // drawn, or a window system whose events cannot be waited on (kNeverDue: none).
  virtual double SecondsToNextLook() const = 0;
};

class Waiter {
 public:
  virtual ~Waiter() = default;
  virtual void Wait(const Wakeups& wake) = 0;
};

}  // namespace platform
