// Position reports: the fixed ("!") and time-stamped forms, the shape and type tests, the
// work record with its comment offset, the weather-symbol rules, the position store, and the
// grid-square forms.
//
//   AB1CD>KOVA:@092345z4903.50N/07201.75W>088/036 going home
//   -> "AB1CD     <received> @092345z4903.50N/07201.75W>088/036 going home"
#pragma once

#include <string_view>

#include "station/decode/decode_context.h"

namespace station {

enum class PositionOutcome {
  kNotPosition,   // shape test failed and no grid square: a beacon text
  kNeither,       // shape passed but the type is not a position type
  kStored,        // a work record was built and the store request raised
  kKilledUnknown  // a killed object ("-") whose sender is not in the P-List ("Kll:")
};

// The position step for a header that reached the position/beacon branch. latest_index is the
// sender's LATEST entry (-1 none).
PositionOutcome PositionStep(DecodeContext& ctx, const PacketHeader& header, int latest_index);

// True when the packet is the own station's (its sender is the own callsign).
bool IsOwnPacket(const Tables& tables, const PacketHeader& header);

}  // namespace station
