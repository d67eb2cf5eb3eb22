// DX mode: the DX cluster's lines as they arrive through the TNC.
//
//   W1AW-1>KOVA:DX de K1ABC:     14025.0  VK2XYZ       FM18 cq dx               1830Z
//   (spot columns: 17-24 the frequency in kHz, 27-35 the DX call, 40-75 the comment)
//
// Spots enter the ALL list once (a spot outside the band filter too); a spot whose comment
// starts with a 4- or 6-character grid locator places its DX station on the map. Announcements
// ("To ALL", "To LOC", "WX de ", "WWV de") only add their sender to the LATEST list. Listing
// lines of the cluster's mail go into the DX message list.
//
// Not built yet, and counted as not decoded so `kova --decode --stats` shows them: placing a
// spot by its callsign prefix ("DX prefix"), cluster talk into the traffic log ("DX talk"),
// and user database answers ("DX user").
#pragma once

#include <string_view>

#include "station/decode/decode_context.h"
#include "station/decode/decode_links.h"

namespace station {

class DxSpots final : public DxCluster {
 public:
  bool TakeListing(DecodeContext& ctx, std::string_view line) override;
  void Spot(DecodeContext& ctx, PacketHeader& header) override;
};

// The DX message list in descending text order (the periodic tasks run it in DX mode while
// the channel is quiet).
void SortDxMessages(Tables& tables);

}  // namespace station
