// Beacon schedule marks and intervals, named paths, clock stamps.
#pragma once

namespace station {

struct TransmitState {};

}  // namespace station
