#include "platform/wait/posix/poll_waiter.h"

#include <poll.h>

#include <cmath>
#include <vector>

namespace platform {

void PollWaiter::Wait(const Wakeups& wake) {
  double due_s = std::min(wake.due_in_s, kLongestWait_s);
  std::vector<pollfd> fds;
  fds.reserve(wake.descriptors.size() + 1);
  for (const int fd : wake.descriptors) fds.push_back({fd, POLLIN, 0});
  if (window_ != nullptr) {
    // Events that came while the pass ran are the program's at once.
    if (window_->TakeEvents()) return;
    due_s = std::min(due_s, window_->SecondsToNextLook());
    if (window_->Descriptor() >= 0) fds.push_back({window_->Descriptor(), POLLIN, 0});
  }
  if (!(due_s > 0)) return;
  // Rounded up, so a wait for a due time never ends just before it and costs a second pass.
  const int timeout_ms = static_cast<int>(std::ceil(due_s * 1000.0));
  // A signal ends the wait early (EINTR): the next pass sees what it did.
  poll(fds.data(), static_cast<nfds_t>(fds.size()), timeout_ms);
}

}  // namespace platform
