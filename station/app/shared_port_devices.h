// The devices that share the TNC port in single-port mode: ARNAV data goes to the GPS part,
// DFjr bearings to the DF part.
#pragma once

#include <string>
#include <string_view>

#include "station/decode/decode_links.h"
#include "station/gps/station_gps.h"

namespace station::app {

class SharedTncPortDevices final : public SharedPortDevices {
 public:
  SharedTncPortDevices(StationGps& gps, SharedPortDevices& df) : gps_(gps), df_(df) {}
  long ConvertArnav(DecodeContext& ctx, std::string& line) override {
    return gps_.ConvertArnav(ctx, line);
  }
  void DfjrBearing(DecodeContext& ctx, std::string_view bearing, int count, char quality,
                   std::string_view unit) override {
    df_.DfjrBearing(ctx, bearing, count, quality, unit);
  }

 private:
  StationGps& gps_;
  SharedPortDevices& df_;
};

}  // namespace station::app
