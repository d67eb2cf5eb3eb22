#include "station/core/spine/core_keys.h"

#include "station/core/config/config_dialogues.h"

namespace station {

namespace {
const std::string kF7 = platform::ExtendedKey(platform::scan::kF1 + 6);
const std::string kF10 = platform::ExtendedKey(platform::scan::kF1 + 9);
const std::string kAltS = platform::ExtendedKey(platform::scan::AltLetter('S'));
}  // namespace

CoreKeys::CoreKeys(platform::Platform& platform, SpineState state, Screen& screen,
                   SpineLinks& links)
    : platform_(platform), state_(state), screen_(screen), links_(links) {}

bool CoreKeys::Dispatch(const std::string& key) {
  if (key == "Q") {
    Quit();
  } else if (key == kF7) {
    ToggleRows();
  } else if (key == kF10) {
    TextModeKey();
  } else if (key == "\t") {
    screen_.DrawDeviceLine();
  } else if (key == kAltS) {
    SetupMenu();
  } else {
    return false;
  }
  return true;
}

// The TNC restore may ask the operator and take the quit back (it clears quit_requested).
void CoreKeys::Quit() {
  state_.loop.quit_requested = true;
  state_.loop.quit_requested = links_.ports.RestoreTnc();
  // A save that failed keeps the program running, so the state is not lost.
  if (state_.loop.quit_requested) state_.loop.quit_requested = links_.backup.SaveOnQuit();
  // Back in the program: the map comes back at once, so no station is drawn over the notice.
  if (!state_.loop.quit_requested) {
    state_.screen.redraw_requested = true;
    RedrawIfRequested();
  }
}

void CoreKeys::ToggleRows() {
  if (state_.screen.max_rows != 43) return;
  screen_.ClearScreen();
  screen_.ToggleTextRows();
  screen_.DrawDeviceLine();
}

void CoreKeys::TextModeKey() {
  if (!state_.screen.text_mode) {
    screen_.SetTextMode(true);
    state_.screen.display_name = "DOZ";
    return;
  }
  // Without the list pages, leaving text mode shows the map again.
  screen_.ClearScreen();
  state_.screen.display_name = "MAP";
  links_.maps.DrawMap();
  screen_.DrawDeviceLine();
}

void CoreKeys::SetupMenu() {
  const std::string answer =
      screen_.AskKey("SETUP:  DF..., Formats..., GPS..., Modes..., Other..., POSrate, SAVE, TNC");
  if (answer == "S") {
    SaveConfiguration(screen_, *platform_.files, state_.config);
  } else if (answer == "P") {
    links_.pos_rate.AskPosRateQuestions();
  } else if (answer == "F") {
    links_.formats.ShowFormatsMenu();
  } else if (answer == "G") {
    links_.gps_menu.ShowGpsMenu();
  }
  screen_.BlankRow(screen_.Rows());
  screen_.DrawDeviceLine();
}

void CoreKeys::RedrawIfRequested() {
  if (!state_.screen.redraw_requested) return;
  state_.screen.redraw_requested = false;
  screen_.ClearScreen();
  state_.screen.display_name = "MAP";
  links_.maps.DrawMap();
  screen_.DrawDeviceLine();
}

}  // namespace station
