// Incoming and outgoing message buffers, bulletins, traffic log.
#pragma once

namespace station {

struct MessageState {};

}  // namespace station
