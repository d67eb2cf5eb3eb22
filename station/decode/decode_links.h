// What the received-line handler hands to the rest of the station: its screen output, and the
// parts of other subsystems it passes packets to, one small interface per concern. The decoder
// is given them when it is built (DecodeCollaborators); a part the station has not got is a
// null member, and the decoder then labels the packet as it always has and counts it as "not
// decoded" under its report kind (`kova --decode --stats` lists them).
#pragma once

#include <string>
#include <string_view>

namespace station {

struct DecodeContext;
struct PacketHeader;

// ---- Screen -------------------------------------------------------------------------------

// The colour bar VIEW mode draws beside a line: what the parser made of it.
enum class ViewMarker {
  kNmea = 3,
  kQuery = 4,
  kMessage = 5,
  kGateDropped = 12,  // refused by the HF gate filter
};

// The screen routines the decoder uses.
class DecodeScreen {
 public:
  virtual ~DecodeScreen() = default;
  // The monitor row (the last text row): text from a column; the row is blanked first if asked.
  virtual void MonitorRow(long column, std::string_view text, bool blank_first) = 0;
  // VIEW mode: the line scrolls in above the monitor row ...
  virtual void ViewScroll(std::string_view text) = 0;
  // ... with its colour bar.
  virtual void ViewMark(ViewMarker marker) = 0;
  // Text at a row and column, boxed in a colour (0 = no box).
  virtual void ShowAt(int row, int column, std::string_view text, int box_colour) = 0;
  virtual void ShortMessage(std::string_view text, int colour) = 0;
  virtual void Alert(int number) = 0;
};

// A station without a screen (the batch decoder, tests of other parts): the output goes nowhere.
class NoDecodeScreen final : public DecodeScreen {
 public:
  void MonitorRow(long, std::string_view, bool) override {}
  void ViewScroll(std::string_view) override {}
  void ViewMark(ViewMarker) override {}
  void ShowAt(int, int, std::string_view, int) override {}
  void ShortMessage(std::string_view, int) override {}
  void Alert(int) override {}
};

// ---- Parts of other subsystems ------------------------------------------------------------

// Messages for this station and the channel's traffic.
class IncomingTraffic {
 public:
  virtual ~IncomingTraffic() = default;
  // A message, acknowledgement, bulletin or query addressed to one station. Returns the
  // packet label.
  virtual std::string Message(std::string_view info, std::string_view sender) = 0;
  // A packet addressed to the own callsign: sender (9 characters) and the first 67
  // information characters.
  virtual void StoreIncoming(std::string_view stored_text) = 0;
};

// The own transmitter.
class OwnTransmitter {
 public:
  virtual ~OwnTransmitter() = default;
  // The own packet came back through a digipeater in Space format.
  virtual void OwnPacketHeardBack() = 0;
  // A remote silence notice passed its checks: transmitting stops.
  virtual void SilenceTransmitter() = 0;
  // "?WX?" to this weather station: its report goes out soon.
  virtual void AnswerWeatherQuery() = 0;
};

// The TNC terminal: someone connected to the TNC.
class ConnectNotices {
 public:
  virtual ~ConnectNotices() = default;
  virtual void ConnectNotice(std::string_view line) = 0;
};

// Object reports (information character 10 "*" or "_"): rewrites the packet into a
// time-stamped report of the object, sets state.is_object and tables.current_plist when the
// rule applies. It may rewrite header.line and must keep header.header_end pointing at the
// ":" before the information field.
class ObjectReports {
 public:
  virtual ~ObjectReports() = default;
  virtual void Rewrite(DecodeContext& ctx, PacketHeader& header) = 0;
};

// The own reports' schedule, as a query answer moves it: the position report falls due at
// delay - 4 s from now, the status at delay + 4 s, and the own objects and outgoing messages
// due later than delay + 8 s come forward to then (band_factor: 1 on VHF, 2 on HF).
class QueryAnswerSchedule {
 public:
  virtual ~QueryAnswerSchedule() = default;
  virtual void AnswerQueryAfter(double delay_s, double band_factor) = 0;
};

// Where the answers to a query addressed to this station go: each line is sent at once, as it
// is, through the TNC link.
class QueryAnswerLink {
 public:
  virtual ~QueryAnswerLink() = default;
  virtual void SendQueryAnswer(std::string_view line) = 0;
};

// Queries addressed to this station: a message whose text is "?KOVA" and a type letter.
// `asker` is the sender's callsign (9 characters), `query` the message text from the "?".
class AddressedQueries {
 public:
  virtual ~AddressedQueries() = default;
  virtual void QueryAddressed(std::string_view asker, std::string_view query) = 0;
};

// A new ALL-list line that the station announces the way it announces new beacon texts (on
// the monitor row and in Morse while CW announcements are on).
class AllLineAnnouncer {
 public:
  virtual ~AllLineAnnouncer() = default;
  virtual void AnnounceAllLine(std::string_view line) = 0;
};

// Replies to "?KOVA?" queries heard on the channel (after a random delay).
class QueryReplies {
 public:
  virtual ~QueryReplies() = default;
  virtual void QueryHeard(DecodeContext& ctx, const PacketHeader& header) = 0;
};

// Talk between DX cluster users ("To ALL de K1ABC: hello"), for the traffic log: the sender
// (9 characters), the addressee ("To ALL"), and a message field whose text from position 10 is
// the talk from its ": " on.
class ClusterTalkLog {
 public:
  virtual ~ClusterTalkLog() = default;
  virtual void LogClusterTalk(std::string_view sender, std::string_view addressee,
                              std::string_view field) = 0;
};

// The DX cluster (DX mode).
class DxCluster {
 public:
  virtual ~DxCluster() = default;
  // A listing line ("Z " at columns 46-47); true when it was one.
  virtual bool TakeListing(DecodeContext& ctx, std::string_view line) = 0;
  // A DX spot; may clear state.beacon_candidate and fill the work record.
  virtual void Spot(DecodeContext& ctx, PacketHeader& header) = 0;
};

// NMEA sentences: the own GPS (sharing the TNC port in single-port mode) and other stations'.
class GpsSentences {
 public:
  virtual ~GpsSentences() = default;
  // The own GPS's sentence; the current P-List index is already 0.
  virtual void OwnSentence(DecodeContext& ctx, std::string_view line) = 0;
  // A sentence another station sent as its information field.
  virtual void RemoteSentence(DecodeContext& ctx, PacketHeader& header) = 0;
  // The parser waits for a second line ("VTG,") for some station ...
  virtual bool SecondLinePending(DecodeContext& ctx) = 0;
  // ... and this is it.
  virtual void SecondLine(DecodeContext& ctx, std::string_view line) = 0;
  // DGPS corrections for the GPS on the device port, written without a line end.
  virtual void WriteDgps(std::string_view data) = 0;
};

// Devices that share the TNC port in single-port mode.
class SharedPortDevices {
 public:
  virtual ~SharedPortDevices() = default;
  // ARNAV data, the line already rewritten to OWNCALL>KOVA:<STX>...; returns the position after
  // which the converted report starts (0 when it found nothing).
  virtual long ConvertArnav(DecodeContext& ctx, std::string& line) = 0;
  // A DFjr bearing: bearing text, count, quality character, unit name.
  virtual void DfjrBearing(DecodeContext& ctx, std::string_view bearing, int count, char quality,
                           std::string_view unit) = 0;
};

// "KOVA DE" compact beacons.
class CompactBeacons {
 public:
  virtual ~CompactBeacons() = default;
  // Rewrites the line into the standard form.
  virtual void Expand(DecodeContext& ctx, std::string& line) = 0;
};

// Weather-station data relayed in a packet: the text from the ":" for "#" and "!!", from
// information character 3 for "$ULT".
class RelayedWeather {
 public:
  virtual ~RelayedWeather() = default;
  virtual void Relayed(DecodeContext& ctx, const PacketHeader& header, std::string_view text) = 0;
};

// Weather reports of other stations: relayed data and the weather alarm.
class WeatherReports : public RelayedWeather {
 public:
  // The weather-alarm check of a received report (16 blanks and the report from the ":");
  // true when it raises the alarm.
  virtual bool AlarmRaised(DecodeContext& ctx, std::string_view report) = 0;
};

// Pages that follow what the decoder stored, while they are on screen.
class StationPages {
 public:
  virtual ~StationPages() = default;
  // The station's line on the LATEST page, or its text on the status row (" Bcn").
  virtual void LatestEntryChanged(DecodeContext& ctx, int latest_index) = 0;
};

// The weather status display of the station the operator chose, told when that station reports.
class WeatherStatusDisplay {
 public:
  virtual ~WeatherStatusDisplay() = default;
  virtual void WeatherStationUpdated(DecodeContext& ctx, int plist_index) = 0;
};

// The telemetry page, drawn again over itself when a telemetry line has just reached the ALL
// list while the page is shown.
class TelemetryPageRefresh {
 public:
  virtual ~TelemetryPageRefresh() = default;
  virtual void TelemetryLineArrived() = 0;
};

// Morse announcements (CW announcements on).
class MorseSender {
 public:
  virtual ~MorseSender() = default;
  virtual void Announce(std::string_view text) = 0;
};

// The parts the decoder hands packets to; null where the station has not got the part.
struct DecodeCollaborators {
  IncomingTraffic* traffic = nullptr;
  OwnTransmitter* transmitter = nullptr;
  ConnectNotices* connect_notices = nullptr;
  ObjectReports* objects = nullptr;
  QueryReplies* queries = nullptr;
  DxCluster* dx = nullptr;
  ClusterTalkLog* cluster_talk = nullptr;
  GpsSentences* gps = nullptr;
  SharedPortDevices* shared_port = nullptr;
  CompactBeacons* compact_beacons = nullptr;
  WeatherReports* weather = nullptr;  // the weather alarm
  RelayedWeather* relayed_weather = nullptr;
  StationPages* pages = nullptr;
  WeatherStatusDisplay* weather_status = nullptr;
  TelemetryPageRefresh* telemetry_page = nullptr;
  MorseSender* morse = nullptr;
};

}  // namespace station
