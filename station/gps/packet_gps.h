// NMEA sentences that arrive in received packets, for a station without a GPS of its own (the
// batch decoder of `kova --decode`): other stations' sentences become their records through the
// one parser, and a GGA and the VTG line after it make one record.
//
//   AB1CD>GPS:$GPRMC,153000,A,4903.50,N,07201.75,W,010.0,090.0,221226,,*1A
#pragma once

#include <string_view>

#include "platform/clock/clock.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/settings.h"
#include "station/decode/decode_context.h"
#include "station/decode/decode_links.h"
#include "station/gps/gps_state.h"
#include "station/gps/nmea_parser.h"
#include "station/tables/tables_data.h"

namespace station {

// What a parsed sentence leaves for the decoder: the record to store, the pending update that
// is due, an older update the new one replaced. Shared by every part that hands sentences on.
void HandNmeaToDecoder(DecodeContext& ctx, const gps::NmeaOutcome& out);

class PacketGps final : public GpsSentences {
 public:
  PacketGps(Tables& tables, LoopState& loop, const Settings& settings, GpsState& gps,
            platform::Clock& clock);

  // Without a GPS of its own the station takes a single-port sentence as another's would be.
  void OwnSentence(DecodeContext& ctx, std::string_view line) override;
  void RemoteSentence(DecodeContext& ctx, PacketHeader& header) override;
  bool SecondLinePending(DecodeContext& ctx) override;
  void SecondLine(DecodeContext& ctx, std::string_view line) override;
  // No GPS to send corrections to.
  void WriteDgps(std::string_view) override {}

 private:
  gps::NmeaMoment Moment(const DecodeContext& ctx, std::string_view heard_text);
  void Parse(DecodeContext& ctx, const gps::NmeaSource& source, std::string_view heard_text);

  LoopState& loop_;
  platform::Clock& clock_;
  gps::NmeaParser parser_;
};

}  // namespace station
