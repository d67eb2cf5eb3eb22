// The station's received-line decoder: DoRcvPkt on the station's tables and its own state,
// reading the settings and the screen state as they are at each line.
//
//   StationDecoder decoder(tables, decode_state, settings, screen_state, clock, screen, links);
//   decoder.StoreViewLine(line);
//   DecodeResult result;
//   decoder.Decode(line, result);   // result's records point into decode_state
#pragma once

#include <string>
#include <string_view>

#include "platform/clock/clock.h"
#include "station/core/links/station_links.h"
#include "station/decode/decode_clock.h"
#include "station/decode/decode_context.h"

namespace station {

class StationDecoder final : public ReceivedLineDecoder, public AllLineAnnouncer {
 public:
  // Everything given must outlive the decoder. `collaborators` are copied: the parts a
  // station has are fixed when its decoder is built.
  StationDecoder(Tables& tables, DecodeState& state, const Settings& settings,
                 const ScreenState& screen_state, platform::Clock& clock, DecodeScreen& screen,
                 const DecodeCollaborators& collaborators);

  void StoreViewLine(std::string_view line) override;
  // The updates in `result` point at the decoder's records, valid until the next line.
  void Decode(const std::string& line, DecodeResult& result) override;
  // A new ALL line from outside the decoder (a stored message) announced as a beacon text is.
  void AnnounceAllLine(std::string_view line) override;

 private:
  Tables& tables_;
  DecodeState& state_;
  const Settings& settings_;
  const ScreenState& screen_state_;
  platform::Clock& clock_;
  DecodeScreen& screen_;
  const DecodeCollaborators collaborators_;
  DecodeClockCache clock_texts_;
  std::string line_;  // the line being decoded, which the decoder may rewrite; its room is kept
};

}  // namespace station
