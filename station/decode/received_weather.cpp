/*
 * Builds a weather record for the sender of relayed data and leaves it in the decode state for
 * storing, on top of what the sender's entry already holds.
 */
#include "station/decode/received_weather.h"

#include "station/tables/station_tables.h"
#include "station/weather/weather_record.h"

namespace station {

void AdaptReceivedWeather(DecodeContext& ctx, const PacketHeader& header, std::string_view text) {
  WeatherDecodeInput in;
  in.record = text;
  in.local = false;
  in.rain_gauge = kReceivedRainGauge;
  in.station_type = ctx.settings.weather_station_type;
  // Received records neither read nor change a decoder state: a fresh one stands in.
  WeatherDecodeState unused;
  const std::string weather = DecodeWeatherRecord(in, unused).text;
  Tables& t = ctx.tables;
  int index = FindStationFromPacket(t, header.sender, false);
  if (index < 0) index = AddStation(t, header.sender, ctx.clock.received_time, ctx.state.label);
  // Index 0 is the own station's entry, which relayed data must not touch; a negative index names
  // no entry.
  if (index < 1) return;
  common::Record80& entry = t.plist[static_cast<std::size_t>(index)];
  entry.PutChar(44, '_');
  common::Record80 work = entry;
  work.Put(11, ctx.clock.received_time + " @" + ctx.clock.time_stamp);
  // Replaces columns 44 to 80 whole; the position in columns 26 to 43 stays as the entry had it.
  work.PutField(44, 37, weather);
  ctx.state.work_record = work;
  t.current_plist = index;
  ctx.state.store_request = true;
}

}  // namespace station
