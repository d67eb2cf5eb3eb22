// The batch decoder behind
// `kova --decode [FILE] [--tables] [--stats] [--station-filter] [--at "YYYY-MM-DD HH:MM:SS"]`:
// monitor lines go
// through the spine's received-line intake, the station decoder and the station update step of
// a fresh station with no ports and no screen, and each line gives one output line:
//
//   label TAB P-List index updated (or "-") TAB the station's 80-column record (or nothing)
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/options.h"
#include "platform/clock/virtual/virtual_clock.h"
#include "platform/files/station_dir.h"
#include "platform/random/seeded_random.h"
#include "station/core/spine/intake.h"
#include "station/core/spine/station_update.h"
#include "station/decode/decode_clock.h"
#include "station/decode/decode_context.h"
#include "station/decode/decode_links.h"
#include "station/decode/dx_spots.h"
#include "station/decode/object_rule.h"
#include "station/decode/received_weather.h"
#include "station/decode/station_decoder.h"
#include "station/gps/packet_gps.h"
#include "station/state/station_state.h"
#include "station/tables/movement_test.h"

namespace station {

struct LineOutcome {
  std::string label;
  int index = -1;      // the P-List entry the line updated, -1 for none
  std::string record;  // that entry after the update (80 columns), empty for none
};

// A whole station state with no ports and no screen: callsign NOCALL and the default settings
// unless a loader fills them from a station directory. Each line goes through the spine's
// received-line intake and station update step, with the decoder wired in as the program
// wires it, but with none of the parts of other subsystems.
class DecodeStation final : private StationDrawer,
                            private GpsReader,
                            private StationUpdateListener {
 public:
  DecodeStation();
  ~DecodeStation();
  DecodeStation(const DecodeStation&) = delete;
  DecodeStation& operator=(const DecodeStation&) = delete;

  // Makes a first-run own record and status line for the callsign at the current time.
  void SetOwnStation(std::string_view callsign);
  void SetTime(const platform::DateTime& now);
  // The decoder's clock texts of the moment (received time, time stamp).
  DecodeClock ClockTexts();
  // Builds the decoder anew, handing packets to the parts in `collaborators` and its screen
  // output to `screen` (nowhere when null); tests stand in for the parts this way. The parts
  // and the screen must outlive the station.
  void Connect(const DecodeCollaborators& collaborators, DecodeScreen* screen = nullptr);
  // The parts the decoder's own library has (the object rule, the compact beacons, the DX
  // cluster, the received-weather adaptor) and the NMEA sentences of other stations, as
  // `kova --decode` connects them.
  DecodeCollaborators DecoderOwnParts();

  // The station directory whose SYSTEM files (the DX prefix table) the decoder's parts read.
  void UseStationFiles(const std::string& dir);

  // One received line (without its line end) through intake, decoder and update step.
  LineOutcome Feed(std::string_view line);
  // The same into `out`, whose texts keep their room from line to line.
  void Feed(std::string_view line, LineOutcome& out);

 private:
  // No map to draw on, no GPS: a batch station only decodes.
  void EraseStation(int) override {}
  void DrawUpdatedStation(int, const common::Record80&) override {}
  NmeaResult ParseNmea(const std::string&, const std::string&) override { return {}; }
  void SatelliteViewLine(const std::string&) override {}
  void SatelliteViewPoll() override {}
  void StreetOutput() override {}
  // The entry a line stored, and the moved stations a track history would take.
  void StationUpdated(const StationUpdateEvent& event) override;

  std::unique_ptr<StationState> station_;
  // Stands where SetTime put it (the host's time at first) and moves only when a wait asks.
  platform::VirtualClock clock_;
  DecodeClockCache clock_texts_;
  NoDecodeScreen no_screen_;
  ObjectRule object_rule_;
  CompactBeaconRewrite compact_beacons_;
  platform::SeededRandom dx_random_;
  std::unique_ptr<platform::StationDir> files_;
  DxSpots dx_spots_{nullptr, dx_random_};
  ReceivedWeatherAdaptor received_weather_;
  PacketGps packet_gps_;  // other stations' NMEA sentences
  TableMovementTest movement_;
  std::vector<StationUpdateListener*> listeners_;
  StationUpdater updater_;
  std::unique_ptr<StationDecoder> decoder_;
  std::unique_ptr<ReceivedLineIntake> intake_;
  int stored_index_ = -1;
  std::string line_;  // the line being fed

 public:
  // The whole state; tables, state (the decoder's) and settings are parts of it.
  StationState& station_state;
  Tables& tables;
  DecodeState& state;
  Settings& settings;
  // Records handed to the track history (moved stations), for tests and the table dump.
  long track_points = 0;
};

// Cuts bytes into lines as they arrive, in pieces of any size: CR, LF or CR LF ends a line (also
// when the CR and the LF come in different pieces); every other byte is kept. A last line
// without an end is still a line, handed over by Finish. Each line goes to `take` as soon as
// its end is seen, so memory does not grow with the input; of a line longer than
// kMaxLineBytes only its first kMaxLineBytes are kept (every form a station decodes is far
// shorter; what decides such a line is how long it is, which stays far above every limit).
class LineSplitter {
 public:
  static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

  template <typename Take>
  void Feed(std::string_view bytes, Take&& take) {
    if (bytes.empty()) return;
    std::size_t start = 0;
    if (after_cr_ && !bytes.empty() && bytes[0] == '\n') start = 1;
    after_cr_ = false;
    // The next CR and the next LF are each found by a library search (far faster than a look
    // at every byte), and each is searched again only once the cut passes it.
    std::size_t next_cr = bytes.find('\r', start);
    std::size_t next_lf = bytes.find('\n', start);
    for (;;) {
      const std::size_t i = std::min(next_cr, next_lf);
      if (i == std::string_view::npos) break;
      const char c = bytes[i];
      Keep(bytes.substr(start, i - start));
      take(std::string_view(current_));
      current_.clear();
      pending_ = false;
      std::size_t end = i;
      if (c == '\r') {
        if (i + 1 == bytes.size()) {
          after_cr_ = true;  // the LF, if any, starts the next piece
        } else if (bytes[i + 1] == '\n') {
          ++end;
        }
      }
      start = end + 1;
      if (next_cr < start) next_cr = bytes.find('\r', start);
      if (next_lf < start) next_lf = bytes.find('\n', start);
    }
    if (start < bytes.size()) {
      Keep(bytes.substr(start));
      pending_ = true;
    }
  }

  template <typename Take>
  void Finish(Take&& take) {
    if (pending_) take(std::string_view(current_));
    current_.clear();
    pending_ = false;
    after_cr_ = false;
  }

 private:
  void Keep(std::string_view part) {
    const std::size_t room = kMaxLineBytes - std::min(kMaxLineBytes, current_.size());
    current_.append(part.substr(0, std::min(room, part.size())));
  }

  std::string current_;
  bool pending_ = false;   // bytes of a line without its end yet
  bool after_cr_ = false;  // the last piece ended in CR: a leading LF belongs to it
};

// All lines of `input` at once, cut as LineSplitter cuts them.
std::vector<std::string> SplitLines(std::string_view input);

// "YYYY-MM-DD HH:MM:SS" (seconds optional).
bool ParseAt(std::string_view text, platform::DateTime& out);

// The P-List, LATEST, path, ALL and HEARD LOG tables as text.
void PrintTables(const DecodeStation& station, std::ostream& out);

// How many lines got each packet label, and each report kind's decoded and not-decoded counts
// (a kind whose part the station has not got is all "not decoded"):
//
//   LABELS 2
//   New:	3
//   No>:	1
//   REPORTS 2	decoded	not decoded
//   message	0	1
//   position	2	0
void PrintStats(const std::map<std::string, long>& labels,
                const std::map<std::string, ReportCount, std::less<>>& reports, std::ostream& out);

// Fills a fresh station from the configuration in a station directory; returns false with a
// message when it cannot. The program passes its configuration reader; without one the
// station keeps its defaults.
using DecodeStationLoader =
    std::function<bool(const std::string& dir, DecodeStation& station, std::string& error)>;

// For `kova --decode --dir DIR`: reads DIR's configuration file (its extension chosen by the
// "/XXX" switches among `args`) into the batch station: the own record and status line and the
// settings. A short or damaged file gives what was read; without a file the station keeps its
// defaults.
DecodeStationLoader ConfigurationLoader(std::vector<std::string> args);

// The "/XXX" switches among `kova --decode`'s arguments: "/" and one to three letters or
// digits, before the file (an absolute file name such as "/tmp/GPS" is the file, not a switch).
std::vector<std::string> DecodeSwitches(const std::vector<std::string>& args);

// Runs the batch decoder for the arguments in options.rest ("--decode", "/XXX" switches, optional
// FILE, "--tables", "--stats", "--station-filter", "--at" VALUE). The capture is decoded on the
// open channel (every destination taken) unless --station-filter asks for the station's filter.
// Reads FILE or `in`; returns the process exit code (2 for bad arguments or an unreadable file,
// otherwise 0: bad lines never stop it).
int RunDecodeCommand(const platform::Options& options, std::istream& in, std::ostream& out,
                     std::ostream& err, const DecodeStationLoader& loader = {});

}  // namespace station
