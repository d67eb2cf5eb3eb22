/*
 * Decides whether this station answers a heard query, and after how many seconds. QueryHeard reads
 * the area from the packet and picks a reference point: the own record's position for an area
 * query, the map view's centre for a bare one. Both go into the delay calculation; a negative
 * delay means no answer, and any other is handed to the schedule.
 */
#include "station/decode/query_responder.h"

#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station {
namespace {

// Degrees of a DDMM.mm (or DDDMM.mm) text; south and east negative.
double Degrees(std::string_view text, long degree_digits, char negative_hemisphere) {
  // With two degree digits, "4903.50N" gives 49 + 3.50 / 60 = 49.058; the hemisphere letter
  // follows the five characters of minutes, at 8.
  const double degrees = common::ParseNumber(common::Left(text, degree_digits));
  const double minutes = common::ParseNumber(common::Mid(text, degree_digits + 1, 5));
  const double value = degrees + minutes / 60;
  return common::CharAt(text, degree_digits + 6) == negative_hemisphere ? -value : value;
}

}  // namespace

QueryArea ReadQueryArea(const PacketHeader& h) {
  QueryArea area;
  // Fewer than 20 information characters make a bare query, which keeps the default 8192 miles
  // around 0, 0.
  if (static_cast<long>(h.line.size()) <= h.header_end + 19) return area;
  area.has_centre = true;
  area.latitude = common::ParseNumber(common::Mid(h.Info(), 7, 6));
  area.longitude_west = -common::ParseNumber(common::Mid(h.Info(), 14, 7));
  area.radius_miles = common::ParseNumber(common::MidFrom(h.Info(), 22));
  return area;
}

double QueryAnswerDelay(const QueryArea& area, double ref_latitude, double ref_longitude_west,
                        double longitude_scale, bool hf, bool random_delay,
                        double random_fraction) {
  const double f = hf ? 2 : 1;
  // A small area holds few stations: they answer without waiting for each other.
  if (std::pow(8.0, f) > area.radius_miles) random_delay = false;
  // A box, not a circle: 70 miles count as one degree, so a 50-mile radius allows 0.71 degrees of
  // latitude.
  const bool in_range = std::fabs(ref_latitude - area.latitude) <= area.radius_miles / 70 &&
                        std::fabs(ref_longitude_west - area.longitude_west) <=
                            area.radius_miles * longitude_scale / 70;
  if (!in_range) return -1;
  // With a fraction of 0.5 the random part makes this 4 + 30 = 34 s on VHF and 8 + 60 = 68 s on
  // HF.
  return 4 * f + std::trunc(60 * f * random_fraction) * (random_delay ? 1 : 0);
}

void QueryResponder::QueryHeard(DecodeContext& ctx, const PacketHeader& header) {
  const QueryArea area = ReadQueryArea(header);
  double ref_latitude = view_.centre_latitude;
  double ref_longitude = view_.centre_longitude;
  if (area.has_centre) {
    const std::string own = ctx.tables.plist[0].Str();
    ref_latitude = Degrees(common::Mid(own, 26, 8), 2, 'S');
    ref_longitude = Degrees(common::Mid(own, 35, 9), 3, 'E');
  }
  const double delay = QueryAnswerDelay(area, ref_latitude, ref_longitude, view_.longitude_scale,
                                        ctx.settings.hf, true, random_.Uniform());
  if (delay < 0) return;
  schedule_.AnswerQueryAfter(delay, ctx.settings.hf ? 2 : 1);
}

}  // namespace station
