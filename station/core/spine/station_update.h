// The station update step every input path ends in: the new record is in WorkRecord and the
// current station index says whose it is.
#pragma once

#include "common/fixed_text.h"
#include "station/core/spine/hooks.h"
#include "station/state/station_state.h"

namespace station {

// Applies WorkRecord to the current station (nothing when the index is negative or past the
// tables): redraws its symbol, writes the record into the P-List, logs a move in the track
// history, refreshes its POSITS line and the street-map output.
void StationUpdateStep(StationState& state, const StationHooks& hooks, double now_s);

// Makes `index` current with `record` in WorkRecord and runs the step.
void ApplyStationUpdate(StationState& state, const StationHooks& hooks, int index,
                        const common::Record80& record, double now_s);

}  // namespace station
