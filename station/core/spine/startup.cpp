// Start-up, in its fixed order: display probe, defaults and command line, configuration (or
// the first-run questions), map list, backup, own position, ports.
#include <algorithm>
#include <cstdio>

#include "common/basic_string.h"
#include "station/core/config/config_dialogues.h"
#include "station/core/config/config_file.h"
#include "station/core/spine/main_loop.h"

namespace station {

namespace {

// The TNC link factor of a short paced delay: slower links wait longer.
double SettlingFactor(const std::string& baud_text) {
  if (baud_text == "4800") return 2;
  if (baud_text == "2400") return 4;
  if (baud_text <= "1200") return 8;
  return 1;
}

}  // namespace

// The platform reports what the display offers instead of refusing modes; the outcomes are
// the three the probe found: the mode, the maximum rows and the second page.
void MainLoop::ProbeDisplay() {
  ScreenState& s = state_.screen;
  const platform::DisplayCaps caps = platform_.display->Caps();
  s.mode = caps.mode9 ? 9 : caps.mode8 ? 8 : 2;
  s.vertical_scale = s.mode == 9 ? 1.0 : 200.0 / 350.0;
  s.vertical_centre = s.mode == 9 ? 175 : 100;
  if (s.mode != 9) platform_.framebuffer.Resize(200);
  // 43 rows of 8 pixels need the 350-line plane.
  s.max_rows = caps.rows43 && s.mode == 9 ? 43 : 25;
  s.rows = 25;
  screen_.Relayout();
  platform_.text->SetRows(25, static_cast<int>(s.px.h + 0.5));
  s.second_page = caps.second_page && platform_.framebuffer.Pages() > 1;
  s.visible_page = 0;
  s.mouse_present = platform_.mouse && platform_.mouse->Reset();
}

void MainLoop::ReadConfiguration() {
  state_.loop.last_error = 0;  // only an error of the load itself asks the first-run questions
  try {
    LoadConfiguration(*platform_.files, state_.config);
  } catch (const StationError& error) {
    errors_.Handle(error);
    // A damaged file is said so and kept before the answers are saved over it.
    if (error.Kind() == ErrorKind::kInputPastEnd) ShowDamagedConfiguration(error.Detail());
  }
  if (state_.loop.last_error != 0) {
    FirstRunQuestions(screen_, state_.config, links_.pos_rate, links_.own_position);
    SaveFirstRunAnswers();
  }
  Settings& s = state_.settings;
  if (s.max_packet_interval_s < 600) s.max_packet_interval_s = 1200;
  // The saved row count replaces the probed one, but never asks for more than the display has.
  if (s.max_text_rows_read) {
    state_.screen.max_rows = std::min(state_.screen.max_rows, s.max_text_rows == 43 ? 43 : 25);
  }
  s.max_text_rows = state_.screen.max_rows;  // SAVE writes the maximum in force
  if (!s.tnc_present) s.transmit_enabled = false;
}

// Above the prompt rows, where the questions leave it in view while they are answered.
void MainLoop::ShowDamagedConfiguration(const std::string& damage) {
  const std::string notice = KeepDamagedConfiguration(*platform_.files, state_.settings, damage);
  const std::size_t cut = notice.find(": ");
  const int r = screen_.Rows();
  screen_.BlankRow(r - 4);
  screen_.BlankRow(r - 3);
  screen_.PrintAt(r - 4, 1, " " + notice.substr(0, cut + 1), colour::kRed);
  screen_.PrintAt(r - 3, 1, notice.substr(cut + 1), colour::kRed);
  screen_.Alert(3);
}

// The answers are kept at once, as SAVE would keep them, so the next start finds them.
void MainLoop::SaveFirstRunAnswers() {
  const std::string name = ConfigFileName(state_.settings);
  std::string error;
  first_run_notice_ = WriteConfiguration(*platform_.files, state_.config, error)
                          ? " Answers saved in " + name
                          : " Answers NOT saved: " + name + " " + error;
}

void MainLoop::ShowStartNotices() {
  const int r = screen_.Rows();
  screen_.DrawDeviceLine();
  // Shown once the map is up (drawing it clears the screen).
  if (!first_run_notice_.empty()) {
    const bool saved = first_run_notice_.starts_with(" Answers saved");
    screen_.ShowLongMessage(first_run_notice_, saved ? colour::kYellow : colour::kRed);
    if (!saved) screen_.Alert(3);
  }
  screen_.PrintAt(
      r, 1, " **|  Packet Processing is SUSPENDED while YELLOW-boxed PROMPTS are visible |**");
  if (!state_.settings.new_setup) return;
  screen_.PrintAt(r - 3, 1,
                  "** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of MAPLIST.USA file **",
                  colour::kYellow);
  screen_.PrintAt(r - 2, 1,
                  "** Non-US stations should use text editor to center this map on your country **",
                  colour::kYellow);
}

void MainLoop::StartUp(const std::vector<std::string>& args, bool discard_typeahead) {
  screen_.ClearScreen();
  state_.screen.display_name = "OTHR";
  ProbeDisplay();
  links_.maps.SetScreenLines(state_.screen.mode == 9 ? 350 : 200);

  StartupDefaults(state_.settings);
  ApplyCommandLine(args, state_.settings);
  if (discard_typeahead) {
    for (int i = 0; i < 20 && !platform_.keyboard->ReadKey().empty(); ++i) {
    }
  }
  // Each later step runs under the error handler like a pass step: a missing map list or a
  // port that will not open is reported and start-up goes on.
  const std::vector<Step> steps = {
      &MainLoop::ClockStampsStep, &MainLoop::ReadConfiguration, &MainLoop::MapListAndBackupStep,
      &MainLoop::OwnPositionStep, &MainLoop::PortsStep,         &MainLoop::ShowStartNotices};
  for (Step step : steps) {
    if (!Guarded(step) && state_.loop.quit_requested) return;
  }
  TitleWindow();
}

// The window says whose station it is, so two stations on one desk are told apart.
void MainLoop::TitleWindow() {
  if (!platform_.display) return;
  const std::string call(common::TrimRight(state_.tables.plist[0].Mid(1, 9)));
  platform_.display->SetTitle(call.empty() ? "kova" : "kova - " + call);
}

void MainLoop::ClockStampsStep() {
  links_.stamps.BuildClockStamps();
}

void MainLoop::MapListAndBackupStep() {
  links_.maps.LoadMapList();
  const Settings& s = state_.settings;
  if (s.load_backup_at_start) {
    links_.backup.LoadBackup(s.net_path + "BACKUP.BK");
    state_.screen.redraw_requested = true;
  }
}

void MainLoop::OwnPositionStep() {
  const Settings& s = state_.settings;
  if (s.gps_on_second_port || s.single_port_mode) {
    // The GPS sets the position; every list, page and report reads the own record when it is
    // drawn or sent, so the blanked position needs no rebuilding beyond the redraw asked here.
    state_.tables.plist[0].Put(26, "0000.00N/00000.00");
    state_.screen.redraw_requested = true;
  } else if (!s.load_backup_at_start) {
    state_.screen.display_name = "MAP";
    links_.maps.DrawMap();
  }
}

void MainLoop::PortsStep() {
  links_.ports.OpenPortsAndInitTnc();
  if (platform::SerialPort* tnc = links_.ports.TncPort()) {
    platform_.clock->Wait(0.02 * SettlingFactor(state_.settings.tnc_baud_text));
    tnc->Read(tnc->Waiting());
  }
}

}  // namespace station
