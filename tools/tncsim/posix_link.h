// The standalone stand-in TNC's connection to the outside: a pseudo-terminal under a symlink, or
// a TCP port on 127.0.0.1. This is the only file of the tool that knows POSIX.
#pragma once

#include <string>
#include <string_view>

#include "station/ports/devices/sim_tnc.h"

namespace tncsim {

// Local time of day in seconds, with fractions.
double LocalSecondsSinceMidnight();

// What the front-end serves: the bytes the station sends, and what the device has sent by a
// moment, both on the local time of day.
class ServedDevice {
 public:
  virtual ~ServedDevice() = default;
  virtual void Receive(std::string_view bytes, double seconds_since_midnight) = 0;
  virtual std::string TakeOutput(double seconds_since_midnight) = 0;
};

// The stand-in TNC as such a device.
class TncDevice final : public ServedDevice {
 public:
  explicit TncDevice(SimTnc& tnc) : tnc_(tnc) {}
  void Receive(std::string_view bytes, double t) override { tnc_.Receive(bytes, t); }
  std::string TakeOutput(double t) override { return tnc_.TakeOutput(t); }

 private:
  SimTnc& tnc_;
};

// Serves the TNC on a new pty linked as `link` until SIGINT or SIGTERM. SIGUSR1 "unplugs" it:
// the pty is closed (the other end sees a hang-up) and after `replug_delay_s` a new one is
// made under the same link. Returns the exit status.
int RunPty(const std::string& link, ServedDevice& tnc, double replug_delay_s);

// Serves the TNC to one TCP client at a time on 127.0.0.1:`port` (0 picks a free port); prints
// "LISTENING 127.0.0.1:PORT" on stdout once it accepts.
int RunTcp(int port, ServedDevice& tnc);

}  // namespace tncsim
