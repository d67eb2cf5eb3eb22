/*
 * Runs NMEA lines from the own GPS, from relayed packets and from the second line of a pair
 * through one parser, then acts on the outcome. Parse gathers the moment, calls the parser and
 * lets AfterSentence do the counting, logging, clock and port work before the caller sees the
 * result. ParseNmea then stores the record in the loop state, while the decoder's entry points
 * hand the outcome on to the decoder. The fix-taken flag and the pending own update stay in the
 * loop state between sentences, which is how separate lines join into one fix. The menus only
 * change settings or start an action.
 */
#include "station/gps/station_gps.h"

#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/core/lines/line_reader.h"
#include "station/gps/arnav.h"
#include "station/gps/selected_station.h"
#include "station/gps/street_file.h"
#include "station/gps/waypoints.h"

namespace station {
namespace {

constexpr int kLockedColour = colour::kYellow;
constexpr int kLightCyan = 11;
constexpr int kLockedAlert = 1;
constexpr double kSecondLineWindow_s = 2.2;
constexpr int kLogAlert = 2;
constexpr double kSinglePortTransmitPeriod_s = 180;
constexpr int kGpsErrorAlert = 11;
constexpr double kSelectedVtgDelay_s = 0.2;
constexpr double kGpsErrorDotX = 139;  // the dot that says the error is small
constexpr double kGpsErrorDotY = 28;

}  // namespace

StationGps::StationGps(GpsEnv env, platform::Clock& clock, Screen& screen, TncLink& tnc,
                       const platform::StationDir* files)
    : env_(env),
      clock_(clock),
      screen_(screen),
      tnc_(tnc),
      files_(files),
      parser_(env.tables, env.loop.pending_own_update, env.settings, env.gps.gps_error),
      satellite_view_(screen, env.settings, env.ports, tnc) {}

gps::NmeaMoment StationGps::Moment(std::string_view heard_text) {
  gps::NmeaMoment m;
  m.pc = clock_.Now();
  m.seconds = clock_.SecondsSinceMidnight();
  m.day_time_field = env_.stamps.day_time_field;
  m.own_time_stamp = env_.stamps.time_stamp;
  m.heard_text = std::string(heard_text);
  m.cos_latitude = env_.map_cos_latitude;
  return m;
}

// The one way to the parser for all sources. The side effects of AfterSentence are done by the
// time the outcome returns, so a caller only has to deal with the record.
gps::NmeaOutcome StationGps::Parse(const gps::NmeaSource& source, std::string_view heard_text) {
  gps::NmeaOutcome out = parser_.Parse(source, Moment(heard_text), env_.loop.nmea_fix_taken);
  // The fix is complete: the burst ends, and the next one takes a position again.
  if (out.fix_complete) env_.loop.nmea_fix_taken = false;
  AfterSentence(source, out);
  return out;
}

// A bad checksum or an unknown talker ends at its counter: nothing of that sentence may reach the
// log, the clock or the port switch. A bad position is counted and then goes on, because the
// sentence may still be due for the log.
void StationGps::AfterSentence(const gps::NmeaSource& source, const gps::NmeaOutcome& out) {
  GpsState& g = env_.gps;
  switch (out.fault) {
    case gps::NmeaFault::kBadChecksum:
      ++g.bad_checksums;
      return;
    case gps::NmeaFault::kUnknownTalker:
      ++g.unknown_talkers;
      return;
    case gps::NmeaFault::kBadPosition:
      ++g.bad_positions;
      if (!out.bad_position_text.empty()) {
        screen_.ShowLongMessage(out.bad_position_text, kLightCyan);
      }
      break;
    case gps::NmeaFault::kNotTaken:
    case gps::NmeaFault::kNone:
      break;
  }
  if (out.log_sentence) LogSentence(source);
  if (out.clock_correction_s && source.own_gps) {
    // The program's own clock takes the correction; the host clock is left alone.
    const platform::DateTime now = clock_.Now();
    // Going through civil seconds carries the correction over minute, hour and day borders:
    // 10:59:58 with +4 becomes 11:00:02.
    clock_.Set(platform::FromCivilSeconds(platform::CivilSeconds(now) + *out.clock_correction_s));
    // Ends the request, which stops the waiting notice of PeriodicStep and the sync flag passed
    // with later own sentences.
    g.time_sync_requested = false;
    screen_.ShowLongMessage("* PC now locked to GPS mins *", kLockedColour);
    screen_.Alert(kLockedAlert);
  }
  if (out.own_gps_error) ShowOwnGpsError(*out.own_gps_error);
  if (out.own_heading_deg) env_.own_heading_deg = *out.own_heading_deg;
  if (out.position) {
    env_.settings.new_setup = false;
    env_.loop.last_second_port_poll_s = clock_.SecondsSinceMidnight();
    screen_.ShowShortMessage(" Got good " + out.type + " fix...", colour::kGreen);
  }
  // The shared port is given back only after a complete own fix; a relayed fix says nothing about
  // what the own GPS has sent. Bit 0 of the modem control must also be clear.
  if (out.fix_complete && source.own_gps && env_.settings.hardware_single_port &&
      (env_.ports.modem_control & 1) == 0) {
    tnc_.SelectSinglePortDevice(false);
    screen_.ShowShortMessage(" Got complete " + out.type + " fix...", colour::kGreen);
    if (env_.ports.tnc_port) {
      // What the GPS sent after the fix is not for the decoder.
      while (env_.ports.tnc_port->Waiting() > 0) {
        // The count is asked again on each pass, so bytes that arrive during a read are dropped
        // too.
        env_.ports.tnc_port->Read(env_.ports.tnc_port->Waiting());
      }
      // A piece of a GPS line may already be collected here; left in place, it would be joined to
      // the front of the TNC's first line.
      env_.loop.tnc_partial_line.clear();
    }
  }
}

// The warning is drawn whatever is on the screen, but the PDC readout belongs to the map and is
// skipped on other displays and in text mode.
void StationGps::ShowOwnGpsError(const gps::OwnGpsErrorResult& error) {
  const PixelRows& px = screen_.Px();
  if (error.warning) {
    const std::string warning = " WARNING!  GPS err > 100 YDS";
    screen_.PrintAt(1, 21, warning, colour::kYellow);
    // Columns are 8 pixels wide. The text starts in column 21, at pixel 160, so the frame starts
    // at 159; the 28 characters end at (20 + 28) * 8 = 384.
    screen_.Box(20 * 8 - 1, 0, (20 + static_cast<double>(warning.size())) * 8, px.h - 1,
                colour::kYellow);
    screen_.Alert(kGpsErrorAlert);
  }
  const ScreenState& shown = screen_.State().screen;
  if (shown.display_name != "MAP" || shown.text_mode) return;
  screen_.PrintAt(1, 17, "PDC ", colour::kText);
  if (error.large) {
    // Shown as the correction to apply: the negated errors.
    screen_.PrintAt(2, 17, common::FormatPrinted(-error.lat_units), colour::kYellow);
    screen_.PrintAt(3, 17, common::FormatPrinted(-error.lon_units), colour::kYellow);
  } else {
    screen_.Platform().graphics->Pset(kGpsErrorDotX, kGpsErrorDotY, colour::kGreen);
    screen_.Box(kGpsErrorDotX - 2, kGpsErrorDotY - 2, kGpsErrorDotX + 2, kGpsErrorDotY + 2,
                colour::kRed);
  }
}

// Picks at most one record for the main loop, in a fixed order: the one this sentence updated,
// else the pending own update that has fallen due, else another station's update that was held
// back. With none of them the work record and the current index stay as they were.
NmeaResult StationGps::ParseNmea(const std::string& line, const std::string& own_callsign) {
  const gps::NmeaSource source{line, 0, own_callsign, true, env_.gps.time_sync_requested};
  const gps::NmeaOutcome out = Parse(source, env_.loop.heard_text);
  // Only a sentence with a label replaces the heard text, so the last label remains and is passed
  // to the parser with the next line.
  if (!out.label.empty()) env_.loop.heard_text = out.label;
  NmeaResult result;
  result.fix_complete = out.fix_complete;
  LoopState& loop = env_.loop;
  if (out.updated) {
    loop.work_record = out.record;
    loop.current_index = out.index;
    result.updated = true;
  } else if (out.update_due) {
    PendingOwnUpdate& pending = loop.pending_own_update;
    loop.work_record = pending.record;
    loop.current_index = pending.index;
    // Emptying the slot after the copy keeps the same update from being applied twice;
    // SecondLinePending also reads index -1 or mark 0 as nothing pending.
    pending.mark_s = 0;
    pending.index = -1;
    result.updated = true;
  } else if (out.held_back && out.held_back->index != out.index) {
    // Another station's update that the own one replaced: applied now, not lost.
    loop.work_record = out.held_back->record;
    loop.current_index = out.held_back->index;
    result.updated = true;
  }
  return result;
}

// Entry 0 of the station table is the own station, so its callsign goes with the sentence. Unlike
// ParseNmea, this leaves the work record to the decoder's side.
void StationGps::OwnSentence(DecodeContext& ctx, std::string_view line) {
  const std::string own_call(ctx.tables.plist[0].Mid(1, 9));
  const gps::NmeaSource source{line, 0, own_call, true, env_.gps.time_sync_requested};
  HandNmeaToDecoder(ctx, Parse(source, ctx.state.label));
}

void StationGps::RemoteSentence(DecodeContext& ctx, PacketHeader& header) {
  // The sentence stands at the start of the information field; relayed, it never sets the
  // clock or the own heading.
  const std::string info(header.Info());
  const gps::NmeaSource source{info, 0, header.sender, false, false};
  HandNmeaToDecoder(ctx, Parse(source, ctx.state.label));
}

// True while a pending update is fresh enough for its second line. With the mark at 100 s, a line
// at 102 s still belongs to it and one at 103 s does not.
bool StationGps::SecondLinePending(DecodeContext& ctx) {
  const PendingOwnUpdate& pending = env_.loop.pending_own_update;
  return pending.index > -1 && pending.mark_s != 0 &&
         std::abs(ctx.clock.seconds - pending.mark_s) < kSecondLineWindow_s;
}

// Call this only after SecondLinePending has answered true: the pending index is used unchecked,
// and -1 would reach far outside the station table. The line counts as the own GPS's only when the
// pending entry is number 0, and it never asks for a time sync.
void StationGps::SecondLine(DecodeContext& ctx, std::string_view line) {
  const PendingOwnUpdate& pending = env_.loop.pending_own_update;
  const std::string call(ctx.tables.plist[static_cast<std::size_t>(pending.index)].Mid(1, 9));
  // The second line of a pair: the first took the position.
  env_.loop.nmea_fix_taken = true;
  const gps::NmeaSource source{line, 0, call, pending.index == 0, false};
  HandNmeaToDecoder(ctx, Parse(source, "LN2:"));
}

// Corrections are for a GPS on the second port. With DGPS off, the GPS elsewhere or the port
// closed, the data is dropped without a notice.
void StationGps::WriteDgps(std::string_view data) {
  if (!(env_.settings.dgps && env_.settings.gps_on_second_port)) return;
  if (env_.ports.device_port) env_.ports.device_port->Write(data);
}

// Each log line is the callsign padded to nine characters, then the sentence from its offset on.
// The offset counts from 0 and MidFrom from 1, hence the + 1.
void StationGps::LogSentence(const gps::NmeaSource& source) {
  if (!NmeaLogOpen() || files_ == nullptr) return;
  const std::string line = common::PadRight(source.callsign, 9) +
                           std::string(common::MidFrom(source.line, source.offset + 1)) + "\r\n";
  std::string error;
  if (!files_->AppendFile(env_.gps.nmea_log_name, line, error)) {
    screen_.ShowLongMessage("CLOSING FILE " + env_.gps.nmea_log_name + " " + error, colour::kRed);
    // The name is the log's only open state, so clearing it closes the log. One failed write
    // therefore gives one message, not one for every later sentence.
    env_.gps.nmea_log_name.clear();
  }
}

void StationGps::ToggleNmeaLog() {
  GpsState& g = env_.gps;
  if (NmeaLogOpen()) {
    screen_.ShowLongMessage("CLOSING FILE " + g.nmea_log_name, colour::kYellow);
    screen_.Alert(kLogAlert);
    g.nmea_log_name.clear();
    return;
  }
  const std::string& field = env_.stamps.day_time_field;  // DDHHMM
  // The file is named after the time, with the day as extension: 251230 gives logs\NMEA1230.25.
  // Opening a log again under the same stamp starts that file afresh.
  const std::string name = "logs\\NMEA" + std::string(common::Mid(field, 3, 4)) + "." +
                           std::string(common::Mid(field, 1, 2));
  screen_.ShowLongMessage("OPENING NMEA FILE: " + name, colour::kYellow);
  screen_.Alert(kLogAlert);
  std::string error;
  // Writing an empty file first shows a missing directory now, before any sentence is due. The
  // name is stored only after this succeeds, so a failed opening leaves the log closed.
  if (files_ == nullptr || !files_->WriteFileAtomic(name, "", error)) {
    screen_.ShowLongMessage("ERROR! Check your KOVA SUBDIRECTORIES", colour::kRed);
    return;
  }
  g.nmea_log_name = name;
}

void StationGps::StreetOutput() {
  screen_.ShowLongMessage("*** outputing STREETS.GPS ***", kLightCyan);
  std::string error;
  if (files_ == nullptr) return;
  // The street-map program may read the file at any moment: it is replaced whole, by a file
  // copy of the finished temporary file.
  if (!files_->WriteFileAtomic(gps::kStreetTempFile, gps::StreetFileText(env_.tables), error)) {
    screen_.ShowLongMessage(std::string(gps::kStreetTempFile) + " " + error, colour::kRed);
    return;
  }
  const std::optional<std::string> text = files_->ReadFile(gps::kStreetTempFile);
  if (!text || !files_->WriteFileAtomic(gps::kStreetFile, *text, error)) {
    screen_.ShowLongMessage(std::string(gps::kStreetFile) + " " + error, colour::kRed);
  }
}

void StationGps::UploadWaypoints() {
  if (!env_.settings.gps_on_second_port || !env_.ports.device_port) return;
  for (const std::string& sentence : gps::WaypointSentences(env_.tables)) {
    env_.ports.device_port->Write(sentence);
  }
  screen_.ShowNotice(gps::kWaypointNotice);
}

// An index outside the table, such as -1, sends nothing. The time in the GGA comes from the
// program's clock, including a correction taken from the GPS.
void StationGps::SendSelectedStationNmea(int index) {
  if (!env_.settings.other_device || !env_.ports.device_port) return;
  if (index < 0 || index >= static_cast<int>(env_.tables.plist.size())) return;
  const gps::SelectedStationSentences out = gps::SelectedStationNmea(
      env_.tables.plist[static_cast<std::size_t>(index)], clock_.Now(), env_.settings.time_zone_h);
  env_.ports.device_port->Write(out.gga);
  if (!out.vtg) return;
  tnc_.PacedDelay(kSelectedVtgDelay_s);
  // The pause lies between the two writes, so the port is tested again before it is used.
  if (env_.ports.device_port) env_.ports.device_port->Write(*out.vtg);
}

// Blocks while it collects the burst, and takes its lines straight from the TNC port so that the
// decoder never sees them. Positions count from 1: in N0CALL>KOVA: followed by the STX, the marker
// is 13, the first 12 characters are kept and 12 is returned.
long StationGps::ConvertArnav(DecodeContext& ctx, std::string& line) {
  constexpr double kFirstPause_s = 0.2;
  constexpr double kLastPause_s = 0.3;
  constexpr std::size_t kBurstLine = 4;  // fewer waiting: the burst has ended
  constexpr int kMostLines = 200;
  constexpr std::size_t kDiscardAtOnce = 200;
  const long marker = common::Instr(line, "\x02");
  if (marker == 0) return 0;
  screen_.ShowShortMessage(" PARSING ARNAV DATA", kLightCyan);
  char symbol = gps::SsidSymbol(ctx.tables.plist[0].Mid(1, 9), env_.settings.ssid_symbols);
  if (symbol == '/') symbol = '\'';  // an aircraft
  gps::ArnavFix fix;
  gps::ArnavPacketLatitude(line, marker, fix);
  clock_.Wait(kFirstPause_s);
  // Without an open port both loops are skipped, and the report is made from the first line alone.
  platform::SerialPort* port = env_.ports.tnc_port.get();
  std::string& partial = env_.loop.tnc_partial_line;
  // Bytes already moved into the partial line count as waiting, or the last line of a burst could
  // be missed. The limit on lines keeps a port that never falls quiet from holding the station
  // here.
  for (int n = 0; port && n < kMostLines && port->Waiting() + partial.size() >= kBurstLine; ++n) {
    std::string next = ReadRawPortLine(*port, clock_, partial, 1.0);
    // When lines end in CR LF, the LF can be left at the front of the next line, where it would
    // hide the letter that tells the line's kind.
    if (!next.empty() && next[0] == '\n') next.erase(0, 1);
    if (auto waypoint = gps::ApplyArnavLine(next, fix)) {
      env_.gps.arnav_waypoints.push_back(*waypoint);
    }
  }
  clock_.Wait(kLastPause_s);
  // After a last pause the tail of the burst is thrown away, at most 200 reads of 200 bytes each,
  // so this loop ends too.
  for (int n = 0; port && n < kMostLines && port->Waiting() > 0; ++n) {
    port->Read(std::min(port->Waiting(), kDiscardAtOnce));
  }
  // An unfinished burst line must not become the start of the next packet.
  partial.clear();
  line = line.substr(0, static_cast<std::size_t>(marker - 1)) +
         gps::ArnavReportText(fix, ctx.clock.time_stamp, symbol);
  return marker - 1;
}

// Repeats the notice on each pass until AfterSentence has set the clock and cleared the request.
void StationGps::PeriodicStep() {
  if (env_.gps.time_sync_requested) {
    screen_.ShowLongMessage("WAITING FOR NEXT GPS TIME...", colour::kGreen);
  }
}

// U uploads the waypoints although the prompt does not list it. A key without a branch changes
// nothing.
void StationGps::ShowGpsMenu() {
  const std::string answer = screen_.AskKey("GPS:  Modes..., Off/On-GPS, Plot, Timesync");
  Settings& s = env_.settings;
  if (answer == "M") {
    ModesMenu();
  } else if (answer == "O") {
    s.gps_input_on = !s.gps_input_on;
  } else if (answer == "P") {
    satellite_view_.Open();
  } else if (answer == "T") {
    RequestTimeSync();
  } else if (answer == "U") {
    UploadWaypoints();
  }
}

// DGPS and the NMEA log toggle; ARNAV and the Klynas output are only switched on here. The
// sentence choice is 0 for both kinds, 7 for GGA and -7 for RMC. H does all that S does and also
// sets the hardware switch and turns the GPS input on.
void StationGps::ModesMenu() {
  const std::string answer =
      screen_.AskKey("GPS MODES:  ARNAV, BothGGA/RMC, DGPS, GGA, HSP, Klynas, NMEAlog, RMC, SPM");
  Settings& s = env_.settings;
  if (answer == "A") {
    s.arnav = true;
  } else if (answer == "B") {
    s.nmea_sentence_choice = 0;
  } else if (answer == "D") {
    s.dgps = !s.dgps;
  } else if (answer == "G") {
    s.nmea_sentence_choice = 7;
  } else if (answer == "R") {
    s.nmea_sentence_choice = -7;
  } else if (answer == "K") {
    s.klynas_street_output = true;
  } else if (answer == "H") {
    s.hardware_single_port = true;
    s.single_port_mode = true;
    s.gps_transmit_period_s = kSinglePortTransmitPeriod_s;
    s.gps_input_on = true;
  } else if (answer == "S") {
    s.single_port_mode = true;
    s.gps_transmit_period_s = kSinglePortTransmitPeriod_s;
  } else if (answer == "N") {
    ToggleNmeaLog();
  }
}

}  // namespace station
