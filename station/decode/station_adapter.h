// Temporary glue: the station decoder on the old spine hooks (StationHooks), until the spine
// takes ReceivedLineDecoder and MovementTest itself; it goes with the old hooks (and with
// hooks_bridge.h, see there).
//
//   ConnectDecoderToHooks(state, hooks, clock, decode_screen, collaborators);
//   FollowTableMoves(...);   // once, see table_moves.h
#pragma once

#include "platform/clock/clock.h"
#include "station/core/spine/hooks.h"
#include "station/core/state/station_state.h"
#include "station/decode/decode_links.h"

namespace station {

// Builds a StationDecoder and a TableMovementTest on `state` and sets the hooks decode_line,
// store_view_line and position_changed to them (the hooks own them; connecting again replaces
// them). Each line also passes the SSID symbol table between the settings, where a map list
// puts it, and the tables, where a "!KOVA1<" packet puts it: the newer one wins either way.
// `state`, `clock`, `screen` and what `collaborators` point at must outlive the hooks.
void ConnectDecoderToHooks(StationState& state, StationHooks& hooks, platform::Clock& clock,
                           DecodeScreen& screen, const DecodeCollaborators& collaborators);

}  // namespace station
