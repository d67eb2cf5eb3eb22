// The devices that share the TNC port, as far as the DF part serves them: a DFjr whose bearings
// arrive among the TNC's lines ("%123 5"). ARNAV position lines belong to the GPS part; until
// that is built they are reported as not built.
#pragma once

#include <string>
#include <string_view>

#include "station/core/screen/screen.h"
#include "station/decode/decode_context.h"
#include "station/decode/decode_links.h"
#include "station/df/reader/station_df.h"

namespace station {

class DfjrTncPortDevices final : public SharedPortDevices {
 public:
  DfjrTncPortDevices(StationDf& df, Screen& screen) : df_(df), screen_(screen) {}

  long ConvertArnav(DecodeContext& ctx, std::string& line) override;
  // The decoder has put the own record in WorkRecord; the DF report goes there.
  void DfjrBearing(DecodeContext& ctx, std::string_view bearing, int count, char quality,
                   std::string_view unit) override;

 private:
  StationDf& df_;
  Screen& screen_;
  bool arnav_noted_ = false;
};

}  // namespace station
