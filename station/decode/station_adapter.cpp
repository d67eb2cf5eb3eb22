#include "station/decode/station_adapter.h"

#include "station/decode/do_rcv_pkt.h"
#include "station/tables/station_tables.h"

namespace station {

DecodeSettings DecodeSettingsFrom(const StationState& state) {
  const Settings& s = state.settings;
  const ScreenState& screen = state.screen;
  DecodeSettings d;
  d.direct_filter = s.direct_filter;
  d.hf_gate_filter = s.hf_gate;
  d.junk_filter = s.junk_filter;
  d.other_bcns_filter = s.other_beacons;
  d.position_filter = s.position_filter;
  d.space_mode = s.space_format;
  d.mscatter_mode = s.meteor_scatter;
  d.autospace = s.autospace;
  d.special_mode = s.special_mode;
  d.game_mode = s.game_mode;
  d.dx_mode = s.dx_mode;
  d.altnet_to = s.altnet_to_address;
  d.lan_mode = static_cast<int>(s.lan_mode);
  d.tnc_type = static_cast<int>(s.tnc_type);
  d.single_port_mode = s.single_port_mode;
  d.arnav = s.arnav;
  d.dfjr_on_tnc_port = s.df_setup_unit == df_unit::kSetupDfjr;
  d.dgps = s.dgps;
  d.gps_on_device_port = s.gps_on_second_port;
  d.cw_announcements = s.cw_identification;
  d.unproto_path = s.unproto_path;
  d.view_mode = screen.display_name == "VIEW";
  d.text_only = screen.text_mode;
  d.plots_shown = screen.display_name.rfind("PLOT", 0) == 0;
  d.station_hooked = state.tables.kept.hooked_station >= 0;
  d.tlm_page_shown = screen.display_name == "TLM";
  return d;
}

DecodeClock DecodeClockFrom(const StationState& state, platform::Clock& clock) {
  const Settings& s = state.settings;
  DecodeClock c = MakeDecodeClock(clock.Now(), s.pc_clock_utc, s.hf, s.time_zone_h);
  c.seconds = clock.SecondsSinceMidnight();
  return c;
}

void DecodeInto(StationState& state, const DecoderSeams& seams, platform::Clock& clock,
                const std::string& line, DecodeResult& result) {
  const DecodeSettings settings = DecodeSettingsFrom(state);
  const DecodeClock now = DecodeClockFrom(state, clock);
  DecodeState& st = state.decode;
  BeginReceivedLine(st);
  DecodeContext ctx{state.tables, st, settings, seams, now};
  // The SSID symbol table is replaced both by a map list (in the settings) and by a received
  // "!KOVA1<" packet (in the tables); the newer one wins either way.
  state.tables.ssid_symbols = state.settings.ssid_symbols;
  DoRcvPkt(ctx, line);
  state.settings.ssid_symbols = state.tables.ssid_symbols;
  result.heard_text = st.label;
  result.updated = st.store_request;
  result.source.index = state.tables.current_plist;
  result.source.record = st.work_record;
  result.held_back.index = st.held_back.index;
  result.held_back.record = st.held_back.record;
  result.object.index = st.object_update.index;
  result.object.record = st.object_update.record;
  result.update_due = st.update_due;
  if (st.has_follow_up) result.second_line = st.follow_up;
}

void WireDecodeHooks(StationState& state, StationHooks& hooks, const DecoderSeams& seams,
                     platform::Clock& clock) {
  hooks.decode_line = [&state, &seams, &clock](const std::string& line, DecodeResult& result) {
    DecodeInto(state, seams, clock, line, result);
  };
  hooks.store_view_line = [&state](const std::string& line) { StoreViewLine(state.decode, line); };
  hooks.position_changed = [&state](int index, const common::Record80& record) {
    const ChangeTest change =
        PositionChange(state.tables, index, record, state.settings.position_filter);
    if (change.alarm) state.tables.kept.alarm_station = index;
    return change.moved;
  };
  state.tables.remap_listeners.push_back([&state](const IndexRemap& remap) {
    PendingOwnUpdate& pending = state.loop.pending_own_update;
    pending.index = remap.Apply(pending.index);
    if (pending.index < 0) pending.mark_s = 0;
    state.loop.current_index = remap.Apply(state.loop.current_index);
    state.decode.held_back.index = remap.Apply(state.decode.held_back.index);
    state.decode.object_update.index = remap.Apply(state.decode.object_update.index);
  });
}

}  // namespace station
