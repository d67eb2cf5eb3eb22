/*
 * Puts a station decoder and a movement test, both built on the tables and settings of one
 * StationState, behind the DecoderBridge interface. Decode copies each result field by field into
 * a BridgedLine, while StoreViewLine and Moved pass straight through. The concrete class is local
 * to this unit, so callers obtain it through BuildDecoderBridge.
 */
#include "station/decode/hooks_bridge.h"

#include "station/decode/station_decoder.h"
#include "station/tables/movement_test.h"

namespace station {
namespace {

BridgedUpdate Bridged(const DeferredUpdate& update) {
  // Only the pointer is handed on, not the record, so it is good just as long as the record it
  // points to.
  return {update.index, update.record};
}

class Bridge final : public DecoderBridge {
 public:
  Bridge(StationState& state, platform::Clock& clock, DecodeScreen& screen,
         const DecodeCollaborators& collaborators)
      : decoder_(state.tables, state.decode, state.settings, state.screen, clock, screen,
                 collaborators),
        movement_(state.tables, state.settings) {}

  void StoreViewLine(std::string_view line) override { decoder_.StoreViewLine(line); }

  BridgedLine Decode(const std::string& line) override {
    // A fresh result for each call, so nothing from an earlier line carries over.
    DecodeResult result;
    decoder_.Decode(line, result);
    BridgedLine out;
    out.heard_text = result.heard_text;
    out.updated = result.updated;
    out.update_due = result.update_due;
    out.has_second_line = result.has_second_line;
    out.second_line = result.second_line;
    out.held_back = Bridged(result.held_back);
    out.source = Bridged(result.source);
    out.object = Bridged(result.object);
    return out;
  }

  bool Moved(int index, const common::Record80& record) override {
    return movement_.Moved(index, record);
  }

 private:
  StationDecoder decoder_;
  TableMovementTest movement_;
};

}  // namespace

std::shared_ptr<DecoderBridge> BuildDecoderBridge(StationState& state, platform::Clock& clock,
                                                  DecodeScreen& screen,
                                                  const DecodeCollaborators& collaborators) {
  return std::make_shared<Bridge>(state, clock, screen, collaborators);
}

}  // namespace station
