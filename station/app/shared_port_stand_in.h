// The devices that share the TNC port in single-port mode: ARNAV data goes to the GPS part;
// DFjr bearings say they are not built yet until the DF part takes them.
#pragma once

#include <string>
#include <string_view>

#include "station/core/spine/not_built.h"
#include "station/decode/decode_links.h"
#include "station/gps/station_gps.h"

namespace station::app {

class SharedPortStandIn final : public SharedPortDevices {
 public:
  SharedPortStandIn(StationGps& gps, NotBuiltNotice& notice) : gps_(gps), notice_(notice) {}
  long ConvertArnav(DecodeContext& ctx, std::string& line) override {
    return gps_.ConvertArnav(ctx, line);
  }
  void DfjrBearing(DecodeContext&, std::string_view, int, char, std::string_view) override {
    notice_.Show("DFjr bearings");
  }

 private:
  StationGps& gps_;
  NotBuiltNotice& notice_;
};

}  // namespace station::app
