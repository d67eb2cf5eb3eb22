// INPUTS Save-pos and Up-pos: the own position kept as an object where the station stands now,
// a local one ("*") or one the object schedule sends ("+").
#include <cctype>
#include <string>

#include "station/commands/dispatcher.h"

namespace station::commands {
namespace {

bool IsCourse(std::string_view text) {
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return text.size() == 3;
}

}  // namespace

std::string StandingObjectColumns(const common::Record80& own) {
  // A placeholder such as "GGA/NUL" or a PHG text is no course: the object keeps none.
  const std::string_view course = own.Mid(45, 3);
  return std::string(own.Mid(26, 19)) + std::string(IsCourse(course) ? course : "000") + "/zro" +
         std::string(own.From(52));
}

void CommandDispatcher::SaveOwnPositionAsObject(char type) {
  const ClockStamps& stamps = env_.config.stamps;
  const std::string name = NextObjectName(false);
  AddObject(name, name + " " + stamps.day_time_field + type + stamps.time_stamp +
                      StandingObjectColumns(env_.tables.plist[0]));
}

}  // namespace station::commands
