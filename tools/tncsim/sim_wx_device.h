// tncsim as the stand-in weather station (--wx FILE[,davis][,every=SECONDS]): the same device
// kova has in-process as "sim-wx:", served on the pty or TCP port on the local time of day.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "station/ports/devices/peer_sims.h"

namespace tncsim {

class SimWxDevice final : public Peer {
 public:
  // Nothing, with `error`, when the device text is wrong or its records file cannot be read.
  static std::unique_ptr<SimWxDevice> Make(const std::string& device, std::string& error);

  void Receive(std::string_view bytes, double seconds_since_midnight) override;
  std::string TakeOutput(double seconds_since_midnight) override;

 private:
  // The station's clock is the front-end's: it stands where the last call put it.
  class FollowingClock final : public platform::Clock {
   public:
    double now_s = 0;
    double SecondsSinceMidnight() override { return now_s; }
    platform::DateTime Now() override;
    void Set(const platform::DateTime&) override {}
    void Wait(double seconds) override { now_s += seconds; }
    void Idle() override {}
  };

  SimWxDevice() = default;
  void MoveTo(double seconds_since_midnight);

  FollowingClock clock_;
  std::unique_ptr<platform::SerialPort> port_;
};

}  // namespace tncsim
