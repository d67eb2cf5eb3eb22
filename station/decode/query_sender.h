// OPERATIONS Query: asks for a radius or a callsign and queues the query it makes; the
// periodic pass sends the queued query twice.
//
//   ENTER or "50"        ?KOVA? 38.89,-77.036, 50       every station within 50 miles of the
//                                                        map cursor (the default radius: 64
//                                                        on VHF, 4096 on HF)
//   "W3XBA", then D      W3XBA    :?KOVAD               a message: W3XBA's direct stations
//   "W3XBA", S, "ham"    W3XBA    :?KOVAS HAM           W3XBA's reports of HAM...
//
// The receiver reads the centre at fixed positions (latitude 7-12, longitude 14-20), so both
// numbers are padded to their fields: a latitude such as 39.5 keeps the "," at 13.
#pragma once

#include <string>
#include <string_view>

#include "station/core/links/command_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/settings.h"

namespace station {

inline constexpr std::string_view kQueryTypeMenu =
    "Query for: All, Posit, Msgs, Objs, Directs, or for another Station";
// How many times the periodic pass sends a queued query.
inline constexpr double kQueryRepeats = 2;

// The map cursor (degrees, longitude positive west), the centre of an area query.
struct QueryCursor {
  const double& latitude;
  const double& longitude_west;
};

// The radius the question proposes: 4096 miles on HF, 64 on VHF.
double DefaultQueryRadius(bool hf);
// "?KOVA?" with the centre and radius in their fixed fields.
std::string AreaQueryText(double latitude, double longitude_west, double radius_miles);
// A typed answer is a radius (not a callsign) when it is empty or its leading number is at
// least 10 x (its length - 1): "50" and "5" are radii, "W3XBA" and "4X1AB" are callsigns.
bool AnswerIsRadius(std::string_view answer, double number);

class QuerySenderDialog final : public QuerySender {
 public:
  QuerySenderDialog(Screen& screen, Settings& settings, QueryCursor cursor)
      : screen_(screen), settings_(settings), cursor_(cursor) {}
  void AskRadiusQuery() override;

 private:
  std::string StationQuery(const std::string& callsign);
  Screen& screen_;
  Settings& settings_;
  QueryCursor cursor_;
};

}  // namespace station
