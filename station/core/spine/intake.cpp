/*
 * Takes lines from a serial port, has each decoded and applies the station updates that result.
 * Run cuts the lines and passes them to HandleLine, which also works through packets nested in a
 * line. Each decoded line gets a fresh DecodeResult, and its updates are applied before the next
 * nested line is decoded.
 */
#include "station/core/spine/intake.h"

#include <string_view>

#include "station/core/lines/line_reader.h"
#include "station/core/spine/station_update.h"
#include "station/tables/station_tables.h"

namespace station {

ReceivedLineIntake::ReceivedLineIntake(SpineState state, ReceivedLineDecoder& decoder,
                                       GpsReader& satellite_view, StationUpdater& updater,
                                       platform::Clock& clock)
    : state_(state),
      decoder_(decoder),
      satellite_view_(satellite_view),
      updater_(updater),
      clock_(clock) {}

// Only the weather value 14 exceeds 12, so a DF unit alone (1) or no device (0) gives false.
bool ReceivedLineIntake::StripsHeardText(const Settings& s) {
  const double threshold = s.weather_station_type != wx_type::kNone ? 14
                           : s.df_unit != df_unit::kNone            ? 1
                                                                    : 0;
  return threshold > 12;
}

void ReceivedLineIntake::Run(platform::SerialPort& port) {
  // The first read happens without a check, so the caller makes sure characters are waiting.
  do {
    state_.loop.updated = false;
    state_.loop.heard_text = "Hrd:";
    std::string line = ReadPortLine(port, clock_, state_.loop.tnc_partial_line, 1.0);
    state_.loop.last_received_s = clock_.SecondsSinceMidnight();
    SettleCallIndex(state_.tables);  // nothing holds an entry between lines
    HandleLine(line);
    // Lines already cut from the stream but still in the buffer are taken now, not left until
    // more characters happen to arrive.
  } while ((port.Waiting() > 0 || state_.loop.tnc_partial_line.find('\r') != std::string::npos) &&
           !state_.loop.quit_requested);
}

void ReceivedLineIntake::ApplyDeferred(const DecodeResult& r) {
  // One time serves all updates of the line.
  const double now = clock_.SecondsSinceMidnight();
  if (r.held_back.Present()) updater_.Apply(r.held_back.index, *r.held_back.record, now);
  if (r.update_due) {
    PendingOwnUpdate& pending = state_.loop.pending_own_update;
    // Zero means none is waiting, so PendingOwnUpdateStep does not apply the same update again.
    pending.mark_s = 0;
    state_.loop.work_record = pending.record;
    updater_.Apply(pending.index, state_.loop.work_record, now);
  }
  if (r.source.Present() && r.updated) updater_.Apply(r.source.index, *r.source.record, now);
  if (r.object.Present()) updater_.Apply(r.object.index, *r.object.record, now);
}

void ReceivedLineIntake::HandleLine(const std::string& first_line) {
  LoopState& loop = state_.loop;
  // The line is only read here: a second line the decoder returns is copied out of its result,
  // so a line needs no copy of its own.
  const std::string* line_in = &first_line;
  std::string second_line;
  // Nine lines at most: the received one and eight nested; a further one is dropped undecoded.
  for (int nested = 0; nested <= kMaxNestedLines; ++nested) {
    const std::string& line = *line_in;
    if (std::string_view(state_.screen.display_name) == "SATS" &&
        state_.settings.single_port_mode) {
      satellite_view_.SatelliteViewLine(line);
      return;
    }
    ++loop.packets_received;
    decoder_.StoreViewLine(line);
    DecodeResult result;
    // If decoding or an update throws, this text stays set and Fatal can print it after C$:.
    loop.activity = "In DoRcvPkt";
    decoder_.Decode(line, result);
    ApplyDeferred(result);
    if (StripsHeardText(state_.settings)) {
      // Without the cast, bytes from 128 up would be negative where char is signed, and would be
      // removed too.
      std::erase_if(result.heard_text, [](char c) { return static_cast<unsigned char>(c) < ' '; });
    }
    loop.heard_text = result.heard_text;
    loop.activity.clear();
    if (!result.has_second_line) return;
    // From the second round on, `line` refers to this same string, so it must not be read as the
    // old line after this.
    second_line = result.second_line;
    line_in = &second_line;
  }
}

}  // namespace station
