// F5: a fade point at the cursor, an object named by the pass letter and the point digit; the
// names and the adding that the own-position objects of INPUTS share.
#include <string>

#include "common/basic_string.h"
#include "station/commands/dispatcher.h"
#include "station/decode/grid_square.h"
#include "station/tables/station_tables.h"

namespace station::commands {
namespace {

// The name base: the own callsign's first three characters.
std::string NameBase(const Tables& tables) {
  std::string base(common::Trim(tables.plist[0].Mid(1, 9)));
  return base.substr(0, 3);
}

}  // namespace

std::string FadePointName(std::string_view base, char pass, int point) {
  std::string name = "(" + std::string(base) + ")" + pass + static_cast<char>('0' + point);
  name.resize(9, ' ');
  return name;
}

std::string CommandDispatcher::NextObjectName(bool new_pass) {
  CommandState& c = env_.commands;
  if (new_pass || c.fade_pass == '@') {
    c.fade_pass =
        c.fade_pass >= 'A' && c.fade_pass < 'Z' ? static_cast<char>(c.fade_pass + 1) : 'A';
    c.fade_point = -1;
  }
  c.fade_point = (c.fade_point + 1) % 10;
  return FadePointName(NameBase(env_.tables), c.fade_pass, c.fade_point);
}

int CommandDispatcher::AddObject(const std::string& name, const std::string& record_text) {
  std::string label;
  const int index = AddStation(env_.tables, name, env_.config.stamps.day_hour_minute, label);
  if (index < 0) return index;
  env_.loop.work_record = common::Record80(record_text);
  env_.loop.current_index = index;
  links_.update.StationUpdate();
  return index;
}

void CommandDispatcher::FadePoint() {
  const std::string answer = screen_.AskText("New pass configuration (Y/N)?  (N)");
  const std::string name = NextObjectName(answer == "Y");
  const ClockStamps& stamps = env_.config.stamps;
  const MapView& view = env_.maps.view;
  AddObject(name, name + " " + stamps.day_time_field + "+" + stamps.time_stamp +
                      FormatPositionText(view.cursor_latitude, view.cursor_longitude) +
                      "oFade point");
}

}  // namespace station::commands
