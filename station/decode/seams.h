// Where the received-line handler hands a packet to a decoder or screen routine that lives in
// another part of the station. Each member is empty until that part fills it; an empty seam
// means the packet is classified, labelled and left there.
//
// A seam gets the decode context (tables, decoder state with its label and deferred updates,
// settings, clock) and, for packets, the parsed header. It may rewrite header.line and must
// keep header.header_end pointing at the ":" before the information field.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "station/decode/decode_context.h"

namespace station {

struct DecoderSeams {
  // ---- Decoders of other parts -------------------------------------------------------
  // "*** CON" notice for the TNC terminal.
  std::function<void(DecodeContext&, std::string_view line)> connect_notice;
  // DX-cluster listing line ("Z " at 46-47); returns true when taken.
  std::function<bool(DecodeContext&, std::string_view line)> dx_listing;
  // The own GPS's sentence in single-port mode (current P-List index already 0).
  std::function<void(DecodeContext&, std::string_view line)> own_nmea;
  // ARNAV data, line already rewritten to OWNCALL>KOVA:<STX>...; returns the position after
  // which the converted report starts (0 when it found nothing).
  std::function<long(DecodeContext&, std::string& line)> arnav;
  // DFjr bearing on the TNC port: bearing text, count, quality character, unit name.
  std::function<void(DecodeContext&, std::string_view bearing, int count, char quality,
                     std::string_view unit)>
      df_bearing;
  // The NMEA parser waits for a second line ("VTG,") for some station.
  std::function<bool(DecodeContext&)> nmea_second_line_pending;
  std::function<void(DecodeContext&, std::string_view line)> nmea_second_line;
  // "KOVA DE" compact beacon: rewrite the line into standard form.
  std::function<void(DecodeContext&, std::string& line)> compact_beacon;
  // A message carried in the destination field: sender (9) + first 67 information chars.
  std::function<void(DecodeContext&, std::string_view stored_text)> incoming_store;
  // DGPS correction data for the GPS on the device port, written without a line end.
  std::function<void(DecodeContext&, std::string_view data)> dgps_write;
  // "?KOVA?" query heard on the channel (random reply delay).
  std::function<void(DecodeContext&, const PacketHeader&)> query;
  // "?WX?" while the own station is a weather station.
  std::function<void(DecodeContext&, const PacketHeader&)> weather_query;
  // A remote silence notice passed its checks: switch own transmitting off.
  std::function<void(DecodeContext&)> silence_transmitter;
  // Relayed weather-station data: text as handed over (from the ":" for "#"/"!!", from
  // information character 3 for "$ULT").
  std::function<void(DecodeContext&, const PacketHeader&, std::string_view text)> relayed_weather;
  // Message, acknowledgement, bulletin or query addressed to one station.
  std::function<void(DecodeContext&, PacketHeader&)> message;
  // Object report (information character 10 "*" or "-"): rewrite into a time-stamped report
  // of the object, set state.is_object and tables.current_plist when the rule applies.
  std::function<void(DecodeContext&, PacketHeader&)> object;
  // NMEA sentence from a remote station.
  std::function<void(DecodeContext&, PacketHeader&)> remote_nmea;
  // DX-spot reader (DX mode); may clear state.beacon_candidate and fill the work record.
  std::function<void(DecodeContext&, PacketHeader&)> dx_spot;
  // Weather-alarm check of a received weather report (16 blanks + report from the ":");
  // returns the alarm result (12 = alarm).
  std::function<int(DecodeContext&, std::string_view report)> weather_alarm_check;
  // The station shown on the weather status display was updated.
  std::function<void(DecodeContext&, int plist_index)> weather_status_display;
  // The telemetry page is on screen and a telemetry line arrived.
  std::function<void(DecodeContext&)> telemetry_refresh;
  // The own packet came back through a digipeater in Space format.
  std::function<void(DecodeContext&)> own_heard_back;
  // Morse announcement of a text (CW announcements on).
  std::function<void(std::string_view text)> morse;

  // ---- Screen -------------------------------------------------------------------------
  // The monitor row (last text row): write text from a column; blank the row first if asked.
  std::function<void(long col, std::string_view text, bool blank_first)> monitor_row;
  // VIEW mode: the line scrolls in above the monitor row.
  std::function<void(std::string_view text)> view_scroll;
  // VIEW mode colour bar: 3 NMEA, 4 query, 5 message, 12 HF-gate drop.
  std::function<void(int colour)> view_marker;
  // Text at a row and column with an optional box colour (0 = none).
  std::function<void(int row, int col, std::string_view text, int box_colour)> show_at;
  std::function<void(std::string_view text, int colour)> short_message;
  std::function<void(int number)> alert;
  // The station's line on the LATEST page, or its text on the status row (" Bcn").
  std::function<void(DecodeContext&, int latest_index)> latest_refresh;
};

}  // namespace station
