// Answers "?KOVA?" queries heard on the channel, bare or by area:
//
//   N3XBF>KOVA:?KOVA?                         every station answers
//   N3XBF>KOVA:?KOVA? 39.00 ,-77.00 , 50      stations within 50 miles of 39N 77W
//
// Centre latitude at information positions 7-12, "," at 13, longitude (east positive) at
// 14-20, "," at 21, the radius in miles from 22. A station in range brings its own reports
// forward after a delay: 4 s x F plus, for a query heard on the channel over a wide area, a
// random part of up to 60 s x F, so that the answers of many stations spread out (F is 1 on
// VHF, 2 on HF).
#pragma once

#include "platform/random/random.h"
#include "station/decode/decode_context.h"
#include "station/decode/decode_links.h"

namespace station {

// Where the map view stands (degrees, longitude positive west) and its longitude scale
// factor: the reference of a bare query.
struct QueryViewPlace {
  const double& centre_latitude;
  const double& centre_longitude;
  const double& longitude_scale;
};

// What a query asks, read from its information field, and the station's answer to it.
struct QueryArea {
  bool has_centre = false;
  double latitude = 0;
  double longitude_west = 0;  // positive west, as the station keeps longitudes
  double radius_miles = 8192;
};
QueryArea ReadQueryArea(const PacketHeader& header);
// The answer delay in seconds, or a negative number when the reference lies out of range.
// `random_fraction` is uniform in [0, 1).
double QueryAnswerDelay(const QueryArea& area, double ref_latitude, double ref_longitude_west,
                        double longitude_scale, bool hf, bool random_delay, double random_fraction);

class QueryResponder final : public QueryReplies {
 public:
  QueryResponder(QueryAnswerSchedule& schedule, platform::Random& random, QueryViewPlace view)
      : schedule_(schedule), random_(random), view_(view) {}
  void QueryHeard(DecodeContext& ctx, const PacketHeader& header) override;

 private:
  QueryAnswerSchedule& schedule_;
  platform::Random& random_;
  QueryViewPlace view_;
};

}  // namespace station
