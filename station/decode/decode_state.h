// Decoder state: VIEW buffer, heard text, deferred updates, labels.
#pragma once

namespace station {

struct DecodeState {};

}  // namespace station
