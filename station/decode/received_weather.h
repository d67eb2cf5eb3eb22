// The received-weather adaptor: weather-station data relayed in a packet becomes the sender's
// weather station record.
//
//   KB3WX>KOVA:#4647800000012   ->   "KB3WX     211005 @211005z..." with "_090/062/T064..."
//                                     from column 44, the entry's symbol "_"
//
// The record decoder reads a received record for nothing of the own station's history and
// leaves it alone, so a relayed record never moves the own wind or rain.
#pragma once

#include <string_view>

#include "station/decode/decode_context.h"
#include "station/decode/decode_links.h"

namespace station {

// The sender's entry (added when absent, never the own entry) gets the symbol "_"; the work
// record becomes that entry with the received time, " @" and the own time stamp from column
// 11, and the decoded weather text from column 44; the store request is raised.
void AdaptReceivedWeather(DecodeContext& ctx, const PacketHeader& header, std::string_view text);

// The adaptor as the decoder's part, for a station without a weather part of its own
// (`kova --decode`).
class ReceivedWeatherAdaptor final : public RelayedWeather {
 public:
  void Relayed(DecodeContext& ctx, const PacketHeader& header, std::string_view text) override {
    AdaptReceivedWeather(ctx, header, text);
  }
};

}  // namespace station
