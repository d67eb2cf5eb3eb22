// Every interface the spine drives, served by one test object whose behaviour each test sets
// per call (a function per call, doing nothing until set). Tests read as "when the spine asks
// for X, do Y" without a fake class per interface.
#pragma once

#include <functional>
#include <string>

#include "station/core/links/station_links.h"
#include "station/core/spine/spine_links.h"

namespace station::testing {

// Stands in for the station's links so that the spine runs without ports, maps or decoders. Each
// override forwards to a replaceable std::function, looked up at call time, so a test can change
// behaviour between two passes without rebuilding anything. Links() serves the one-per-role
// interfaces, while Tables() registers the same object as key handler, periodic step and update
// listener. Both hand out references or pointers to this object, so it must outlive the updater,
// intake or loop built on them and must not be moved or copied meanwhile.
class FakeLinks final : public PortLink,
                        public ReceivedLineDecoder,
                        public MovementTest,
                        public StationDrawer,
                        public MapDrawer,
                        public GpsReader,
                        public WeatherReader,
                        public DfReader,
                        public MouseKeys,
                        public BackupStore,
                        public OwnPositionSetup,
                        public PosRateAsker,
                        public FormatsMenu,
                        public GpsMenu,
                        public ClockStampBuilder,
                        public KeyHandler,
                        public StationUpdateListener {
 public:
  // Ports.
  std::function<platform::SerialPort*()> tnc_port = [] { return nullptr; };
  // A null port stands for a port that is not open. This is the default for both ports, so a test
  // that wants traffic has to supply a port object.
  std::function<platform::SerialPort*()> second_port = [] { return nullptr; };
  std::function<void()> open_ports_and_init_tnc = [] {};
  // The TNC restore may ask the operator; these tests let the quit stand.
  std::function<void()> restore_tnc = [] {};
  std::function<void()> hsp_checks = [] {};
  // Received lines.
  std::function<void(const std::string&)> store_view_line = [](const std::string&) {};
  // A test fills the result through the reference. The result carries pointers to records, so the
  // records a test puts in must live outside the lambda, because the intake applies them after the
  // decoder has returned.
  std::function<void(const std::string&, DecodeResult&)> decode_line = [](const std::string&,
                                                                          DecodeResult&) {};
  // Station update step.
  std::function<bool(int, const common::Record80&)> position_changed =
      [](int, const common::Record80&) { return false; };
  std::function<void(int)> erase_station_symbol = [](int) {};
  std::function<void(int, const common::Record80&)> draw_station_symbol =
      [](int, const common::Record80&) {};
  // Hears of an update only when the event says the record was written into the P-List, so the
  // follow-up event of ApplyAndRefresh, which has that flag off, does not reach it.
  std::function<void(int)> record_stored = [](int) {};
  std::function<void(const common::Record80&)> track_history_append = [](const common::Record80&) {
  };
  // Runs when the event says the POSITS line is due: the POSITS display, a second page, or the
  // forced refresh after a held-back own update.
  std::function<void(int)> refresh_posits_line = [](int) {};
  // Maps.
  std::function<void(int)> set_screen_lines = [](int) {};
  std::function<void()> load_map_list = [] {};
  std::function<void()> draw_map = [] {};
  // Second port.
  std::function<NmeaResult(const std::string&, const std::string&)> parse_nmea =
      [](const std::string&, const std::string&) { return NmeaResult{}; };
  std::function<void(const std::string&)> satellite_view_line = [](const std::string&) {};
  std::function<void()> satellite_view_poll = [] {};
  std::function<void()> street_output = [] {};
  std::function<void()> read_weather = [] {};
  std::function<void()> weather_follow_up = [] {};
  std::function<void()> read_df = [] {};
  std::function<void()> df_bearing_from_dsr = [] {};
  // Keys, mouse, start-up and quit.
  std::function<bool(const std::string&)> dispatch_key = [](const std::string&) { return false; };
  // An empty string means that the mouse produced no key.
  std::function<std::string(const platform::MouseState&)> mouse_to_key =
      [](const platform::MouseState&) { return std::string(); };
  std::function<void(const std::string&)> load_backup = [](const std::string&) {};
  std::function<void()> quit_extra = [] {};
  bool quit_saved = true;  // what SaveOnQuit answers
  std::function<void()> place_cursor = [] {};
  std::function<void()> pos_rate_questions = [] {};
  std::function<void()> formats_menu = [] {};
  std::function<void()> gps_menu = [] {};
  std::function<void()> build_clock_stamps = [] {};
  std::function<void()> periodic_tasks = [] {};

  // One reference per interface in the order of the SpineLinks members. A new member there needs
  // another entry here, and the same object fits every place because it implements all of the
  // interfaces.
  SpineLinks Links() {
    return {*this, *this, *this, *this, *this, *this, *this, *this,
            *this, *this, *this, *this, *this, *this, *this};
  }
  // The key table, the periodic pass and the listeners, each with this object alone.
  SpineTables Tables() {
    SpineTables tables;
    tables.keys.push_back({"test keys", this});
    // The lambda captures the object and not the function, so a periodic_tasks assigned after
    // Tables() has been called is still the one that runs.
    tables.periodic.push_back({"test step", [this] { periodic_tasks(); }});
    // StationUpdater keeps a reference to the listener list, so the returned tables must be stored
    // where they outlive the updater, as the fixtures do.
    tables.update_listeners.push_back(this);
    return tables;
  }

  platform::SerialPort* TncPort() override { return tnc_port(); }
  platform::SerialPort* SecondPort() override { return second_port(); }
  void OpenPortsAndInitTnc() override { open_ports_and_init_tnc(); }
  // Reports success whatever restore_tnc does; a test can observe the call but cannot refuse the
  // quit from here.
  bool RestoreTnc() override {
    restore_tnc();
    return true;
  }
  void HspChecks() override { hsp_checks(); }
  // Copies the view into a string because the hook takes a std::string, which also lets a test
  // keep the text after the call.
  void StoreViewLine(std::string_view line) override { store_view_line(std::string(line)); }
  void Decode(const std::string& line, DecodeResult& result) override { decode_line(line, result); }
  bool Moved(int index, const common::Record80& record) override {
    return position_changed(index, record);
  }
  void EraseStation(int index) override { erase_station_symbol(index); }
  void DrawUpdatedStation(int index, const common::Record80& record) override {
    draw_station_symbol(index, record);
  }
  // Splits one event into up to three hooks in a fixed order: stored, moved, POSITS line. Tests
  // that log events rely on it, for example \"track\" coming before \"posits\" when both flags are
  // set.
  void StationUpdated(const StationUpdateEvent& event) override {
    if (event.stored) record_stored(event.index);
    if (event.moved) track_history_append(event.record);
    if (event.posits_line_due) refresh_posits_line(event.index);
  }
  void SetScreenLines(int lines) override { set_screen_lines(lines); }
  void LoadMapList() override { load_map_list(); }
  void DrawMap() override { draw_map(); }
  NmeaResult ParseNmea(const std::string& line, const std::string& call) override {
    return parse_nmea(line, call);
  }
  void SatelliteViewLine(const std::string& line) override { satellite_view_line(line); }
  void SatelliteViewPoll() override { satellite_view_poll(); }
  void StreetOutput() override { street_output(); }
  void ReadWeather() override { read_weather(); }
  void WeatherFollowUp() override { weather_follow_up(); }
  void ReadDf() override { read_df(); }
  void DfBearingFromDsr() override { df_bearing_from_dsr(); }
  std::string MouseToKey(const platform::MouseState& mouse) override { return mouse_to_key(mouse); }
  void LoadBackup(const std::string& name) override { load_backup(name); }
  // The hook runs before the answer is read, so a test can count the attempt even when quit_saved
  // is false and the quit is turned down.
  bool SaveOnQuit() override {
    quit_extra();
    return quit_saved;
  }
  void PlaceCursor() override { place_cursor(); }
  void AskPosRateQuestions() override { pos_rate_questions(); }
  void ShowFormatsMenu() override { formats_menu(); }
  void ShowGpsMenu() override { gps_menu(); }
  void BuildClockStamps() override { build_clock_stamps(); }
  bool HandleKey(const std::string& key) override { return dispatch_key(key); }
};

}  // namespace station::testing
