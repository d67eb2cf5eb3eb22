// P-List indices kept outside the tables that must follow moves of the entries: the pending
// own update, the main loop's current index and the decoder's held-back and object updates.
#pragma once

#include "station/core/state/loop_state.h"
#include "station/tables/tables_data.h"

namespace station {

// Registers one remap listener on `tables` that moves each index (a gone entry gives -1; a
// pending own update whose entry is gone is dropped). Call once per station; the indices must
// outlive the tables' listeners.
void FollowTableMoves(Tables& tables, PendingOwnUpdate& pending_own_update, int& current_index,
                      int& held_back_index, int& object_index);

}  // namespace station
