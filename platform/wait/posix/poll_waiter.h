// The wait on the host: poll() on the watched descriptors and the window system's connection,
// with the nearest due time as its timeout. Single-threaded: it only sleeps; what woke it is
// read by the program's next pass.
#pragma once

#include <memory>

#include "platform/wait/waiter.h"

namespace platform {

class PollWaiter final : public Waiter {
 public:
  // `window` may be null (no window).
  explicit PollWaiter(std::shared_ptr<WindowEvents> window) : window_(std::move(window)) {}
  void Wait(const Wakeups& wake) override;

 private:
  std::shared_ptr<WindowEvents> window_;
};

}  // namespace platform
