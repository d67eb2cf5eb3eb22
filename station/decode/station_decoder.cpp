/*
 * Decodes one received line at a time on the station's tables and reports the outcome with
 * pointers into the decoder state instead of record copies. Each call builds its context anew from
 * the held references.
 */
#include "station/decode/station_decoder.h"

#include "station/decode/decode_helpers.h"
#include "station/decode/do_rcv_pkt.h"

namespace station {

StationDecoder::StationDecoder(Tables& tables, DecodeState& state, const Settings& settings,
                               const ScreenState& screen_state, platform::Clock& clock,
                               DecodeScreen& screen, const DecodeCollaborators& collaborators)
    : tables_(tables),
      state_(state),
      settings_(settings),
      screen_state_(screen_state),
      clock_(clock),
      screen_(screen),
      collaborators_(collaborators) {}

void StationDecoder::StoreViewLine(std::string_view line) {
  station::StoreViewLine(state_, line);
}

void StationDecoder::Decode(const std::string& line, DecodeResult& result) {
  const DecodeClock& now = clock_texts_.At(settings_, clock_);
  BeginReceivedLine(state_);
  DecodeContext ctx{tables_, state_, settings_, screen_state_, now, screen_, collaborators_};
  // Decoding may rewrite its line, so it works on this member copy and the caller's string stays
  // as it was.
  line_.assign(line);
  DoRcvPkt(ctx, line_);
  result.heard_text = state_.label;
  result.updated = state_.store_request;
  result.update_due = state_.update_due;
  // Read after decoding, because the decoding steps change current_plist: an own GPS sentence, for
  // example, sets it to 0.
  result.source = {tables_.current_plist, &state_.work_record};
  result.held_back = {state_.held_back.index, &state_.held_back.record};
  result.object = {state_.object_update.index, &state_.object_update.record};
  result.has_second_line = state_.has_follow_up;
  if (state_.has_follow_up) result.second_line = state_.follow_up;
}

void StationDecoder::AnnounceAllLine(std::string_view line) {
  // A local clock value serves this call, leaving the cache that Decode uses untouched;
  // BeginReceivedLine is not run either.
  const DecodeClock now = DecodeClockOf(settings_, clock_);
  DecodeContext ctx{tables_, state_, settings_, screen_state_, now, screen_, collaborators_};
  station::AnnounceAllLine(ctx, common::Record80(line));
}

}  // namespace station
