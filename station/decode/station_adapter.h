// Puts the received-line handler into the station program: the settings and screen flags it
// reads, the clock texts of the moment, and the spine's decode and update hooks.
//
//   WireDecodeHooks(state, hooks, seams, *platform.clock);   // once, after the state is built
#pragma once

#include <string>

#include "platform/clock/clock.h"
#include "station/core/spine/hooks.h"
#include "station/decode/decode_context.h"
#include "station/decode/seams.h"
#include "station/state/station_state.h"

namespace station {

// The decoder's copy of the settings and screen flags, taken before each line.
DecodeSettings DecodeSettingsFrom(const StationState& state);
DecodeClock DecodeClockFrom(const StationState& state, platform::Clock& clock);

// DoRcvPkt on the station's tables and decoder state, its results copied into `result`.
void DecodeInto(StationState& state, const DecoderSeams& seams, platform::Clock& clock,
                const std::string& line, DecodeResult& result);

// Sets the spine's decode_line, store_view_line and position_changed hooks, and lets the
// pending own update, the current index and the decoder's held-back and object updates follow
// moves of P-List entries.
// `state`, `seams` and `clock` must outlive the hooks.
void WireDecodeHooks(StationState& state, StationHooks& hooks, const DecoderSeams& seams,
                     platform::Clock& clock);

}  // namespace station
