// Temporary, with station_adapter.h: the old spine's hooks.h and station_links.h both define
// DecodeResult, so no file can include both. hooks_bridge.cpp builds the decoder and the
// movement test (it sees station_links.h), station_adapter.cpp plugs them into the old hooks
// (it sees hooks.h), and this header, which includes neither, passes between them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "platform/clock/clock.h"
#include "station/core/state/station_state.h"
#include "station/decode/decode_links.h"

namespace station {

// What the decoder's DecodeResult held, in types both sides know.
struct BridgedUpdate {
  int index = -1;
  const common::Record80* record = nullptr;
};
struct BridgedLine {
  std::string heard_text;
  bool updated = false;
  bool update_due = false;
  bool has_second_line = false;
  std::string second_line;
  BridgedUpdate held_back;
  BridgedUpdate source;
  BridgedUpdate object;
};

class DecoderBridge {
 public:
  virtual ~DecoderBridge() = default;
  virtual void StoreViewLine(std::string_view line) = 0;
  virtual BridgedLine Decode(const std::string& line) = 0;
  virtual bool Moved(int index, const common::Record80& record) = 0;
};

// A StationDecoder and a TableMovementTest on the parts of `state`.
std::shared_ptr<DecoderBridge> BuildDecoderBridge(StationState& state, platform::Clock& clock,
                                                  DecodeScreen& screen,
                                                  const DecodeCollaborators& collaborators);

}  // namespace station
