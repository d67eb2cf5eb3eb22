// DX mode: the DX cluster's lines as they arrive through the TNC.
//
//   W1AW-1>KOVA:DX de K1ABC:     14025.0  VK2XYZ       FM18 cq dx               1830Z
//   (spot columns: 17-24 the frequency in kHz, 27-35 the DX call, 40-75 the comment)
//
// Spots enter the ALL list once (a spot outside the band filter too); a spot whose comment
// starts with a 4- or 6-character grid locator places its DX station on the map, any other by
// its callsign prefix (the prefix table, SYSTEM\dxcalls.dat). A DX station gets a P-List entry
// only once it has a position. Announcements ("To ALL", "To LOC", "WX de ", "WWV de") only add
// their sender to the LATEST list. Listing lines of the cluster's mail go into the DX message
// list. The cluster's user database answers a "User" line and then a "Location" line, which
// places that user:
//
//   W1AW-1>KOVA:User      K1ABC   ...
//   W1AW-1>KOVA:Location:      42 21 N 071 03 W
//
// A location line is used only when its digits and hemisphere letters are where they belong.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/station_dir.h"
#include "platform/random/random.h"
#include "station/decode/decode_context.h"
#include "station/decode/decode_links.h"
#include "station/decode/dx_prefixes.h"

namespace station {

// No cluster user is waiting for its location line.
inline constexpr std::string_view kNoClusterUser = "xxxx";

class DxSpots final : public DxCluster {
 public:
  // `files` holds the prefix table (null: spots are placed by their grid locator only);
  // `random` spreads the stations of one prefix around its point.
  DxSpots(const platform::StationDir* files, platform::Random& random)
      : files_(files), random_(random) {}
  // The station directory whose prefix table the next first lookup reads.
  void UsePrefixFiles(const platform::StationDir* files) {
    files_ = files;
    prefixes_.reset();
  }
  bool TakeListing(DecodeContext& ctx, std::string_view line) override;
  void Spot(DecodeContext& ctx, PacketHeader& header) override;

  // The user a "User" line named, until its location line arrives.
  const std::string& PendingUser() const { return pending_user_; }

 private:
  // The position text of a spot's prefix key; empty without a table or an entry that places it.
  std::string PrefixPosition(DecodeContext& ctx, std::string_view key);
  void UserLine(std::string_view info);
  void LocationLine(DecodeContext& ctx, std::string_view info);

  const platform::StationDir* files_;
  platform::Random& random_;
  std::optional<std::vector<DxPrefixEntry>> prefixes_;  // loaded on the first lookup
  std::string pending_user_{kNoClusterUser};
};

// The latitude and longitude texts of a cluster location line ("4221.  N", "07103.  W"), or
// nothing when the line does not hold a valid position in its columns.
struct ClusterLocation {
  std::string latitude;
  std::string longitude;
};
std::optional<ClusterLocation> ReadClusterLocation(std::string_view info);

// The DX message list in descending text order (the periodic tasks run it in DX mode while
// the channel is quiet).
void SortDxMessages(Tables& tables);

}  // namespace station
