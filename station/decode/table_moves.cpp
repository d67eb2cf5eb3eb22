/*
 * Keeps indices held outside the tables in step with moved entries, through a listener that
 * captures them by reference and writes straight to the owners' variables.
 */
#include "station/decode/table_moves.h"

namespace station {

void FollowTableMoves(Tables& tables, PendingOwnUpdate& pending_own_update, int& current_index,
                      int& held_back_index, int& object_index) {
  tables.remap_listeners.push_back([&pending_own_update, &current_index, &held_back_index,
                                    &object_index](const IndexRemap& remap) {
    pending_own_update.index = remap.Apply(pending_own_update.index);
    // Tested after the remap, so an entry that has just gone clears the mark at once.
    if (pending_own_update.index < 0) pending_own_update.mark_s = 0;
    current_index = remap.Apply(current_index);
    held_back_index = remap.Apply(held_back_index);
    object_index = remap.Apply(object_index);
  });
}

}  // namespace station
