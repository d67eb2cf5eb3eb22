/*
 * Runs each received line through one shared bridge and copies its outcome into the spine's
 * result; the three hooks hold the bridge jointly, so it lives as long as one of them does.
 */
#include "station/decode/station_adapter.h"

#include <memory>

#include "station/decode/hooks_bridge.h"

namespace station {
namespace {

DeferredUpdate Copied(const BridgedUpdate& update) {
  DeferredUpdate copy;
  copy.index = update.index;
  // A null record is skipped, so the copy keeps its default record beside the index.
  if (update.record != nullptr) copy.record = *update.record;
  return copy;
}

}  // namespace

void ConnectDecoderToHooks(StationState& state, StationHooks& hooks, platform::Clock& clock,
                           DecodeScreen& screen, const DecodeCollaborators& collaborators) {
  const std::shared_ptr<DecoderBridge> bridge =
      BuildDecoderBridge(state, clock, screen, collaborators);
  hooks.decode_line = [&state, bridge](const std::string& line, DecodeResult& result) {
    // The table goes in before decoding and comes back after it, because the line itself may
    // replace it.
    state.tables.ssid_symbols = state.settings.ssid_symbols;
    const BridgedLine decoded = bridge->Decode(line);
    state.settings.ssid_symbols = state.tables.ssid_symbols;
    result.heard_text = decoded.heard_text;
    result.updated = decoded.updated;
    result.update_due = decoded.update_due;
    result.held_back = Copied(decoded.held_back);
    result.source = Copied(decoded.source);
    result.object = Copied(decoded.object);
    // Without a second line, result.second_line keeps what the caller had in it.
    if (decoded.has_second_line) result.second_line = decoded.second_line;
  };
  hooks.store_view_line = [bridge](const std::string& line) { bridge->StoreViewLine(line); };
  hooks.position_changed = [bridge](int index, const common::Record80& record) {
    return bridge->Moved(index, record);
  };
}

}  // namespace station
