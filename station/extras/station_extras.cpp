#include "station/extras/station_extras.h"

#include <map>

#include "common/basic_string.h"
#include "station/extras/cw_menu.h"
#include "station/extras/grid_plot.h"
#include "station/extras/mscatter_formats.h"
#include "station/symbols/unit_rules.h"

namespace station {
namespace {

// The entries of a menu that are not built yet, by their letter.
const std::map<std::string, std::string>& ControlsNotBuilt() {
  static const std::map<std::string, std::string> kEntries = {
      {"B", "CONTROLS \"Bands\""},  {"D", "CONTROLS \"DR\""},  {"F", "CONTROLS \"Filters\""},
      {"M", "CONTROLS \"Metric\""}, {"L", "CONTROLS \"Log\""}, {"X", "CONTROLS \"Xmt\""},
      {"U", "CONTROLS \"Uplnks\""}};
  return kEntries;
}

const std::map<std::string, std::string>& PlotsNotBuilt() {
  static const std::map<std::string, std::string> kEntries = {
      {"B", "PLOTS \"Borders\""},  {"C", "PLOTS \"CAP\""},     {"D", "PLOTS \"DF\""},
      {"F", "PLOTS \"FadeDF\""},   {"H", "PLOTS \"Heard\""},   {"N", "PLOTS \"NotHrd\""},
      {"O", "PLOTS \"Overlaps\""}, {"P", "PLOTS \"PwrHtGn\""}, {"R", "PLOTS \"RngRngs\""}};
  return kEntries;
}

}  // namespace

StationExtras::StationExtras(platform::Platform& platform, ExtrasEnv env, Screen& screen,
                             TncLink& link, NotBuiltNotice& not_built)
    : platform_(platform),
      env_(env),
      screen_(screen),
      link_(link),
      not_built_(not_built),
      cw_(*platform.sound, screen, env.settings) {}

bool StationExtras::HandleKey(const std::string& key) {
  if (key != "C") return false;
  ControlsMenu();
  return true;
}

void StationExtras::ControlsMenu() {
  const std::string answer = screen_.AskKey(kControlsMenuText);
  if (answer == "W") {
    ShowCwCommandsMenu();
    return;
  }
  screen_.BlankRow(screen_.Rows());
  const auto entry = ControlsNotBuilt().find(answer);
  if (entry != ControlsNotBuilt().end()) not_built_.Show(entry->second);
}

std::string OwnGridLocator::OwnLocatorText() {
  const common::Record80& own = env_.tables.plist[0];
  env_.view.cursor_latitude = RecordLatitude(own);
  env_.view.cursor_longitude = RecordLongitude(own);
  return PlotGridSquares(screen_, graphics_, env_.view);
}

void StationExtras::ShowPlotsMenu() {
  const std::string answer = screen_.AskKey(kPlotsMenuText);
  screen_.BlankRow(screen_.Rows());
  if (answer == "G") {
    PlotGridSquares(screen_, *platform_.graphics, env_.view);
    return;
  }
  const auto entry = PlotsNotBuilt().find(answer);
  if (entry != PlotsNotBuilt().end()) not_built_.Show(entry->second);
}

void StationExtras::ShowCwCommandsMenu() {
  CwCommandsMenu(screen_, env_.settings, cw_, env_.tables.plist[0].Mid(1, 9));
}

void StationExtras::ShowFormatsMenu() {
  RunFormatsMenu(screen_, {env_.settings, env_.transmit, env_.tables.latest[0]}, link_);
}

}  // namespace station
