/*
 * Gives the decoder its screen, connects it to the hooks with the links WirePorts and WireTransmit
 * left in the context, then registers the indexes that must follow table moves.
 */
#include "station/app/wiring.h"
#include "station/decode/decode_screen.h"
#include "station/decode/station_adapter.h"
#include "station/decode/table_moves.h"

namespace station::app {

// The parts in decode_links are those wired before this.
void WireDecode(WiringContext& c) {
  auto& screen = c.Make<StationDecodeScreen>(c.screen);
  ConnectDecoderToHooks(c.state, c.hooks, *c.platform.clock, screen, c.decode_links);
  FollowTableMoves(c.state.tables, c.state.loop.pending_own_update, c.state.loop.current_index,
                   c.state.decode.held_back.index, c.state.decode.object_update.index);
}

}  // namespace station::app
