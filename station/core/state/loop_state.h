// Main-loop state: WorkRecord, current index, PendingOwnUpdate, time marks, counters.
#pragma once

namespace station {

struct LoopState {};

}  // namespace station
