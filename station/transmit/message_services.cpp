#include "station/transmit/message_services.h"

#include "station/tables/station_tables.h"
#include "station/transmit/paths.h"

namespace station {

std::string StationMessageServices::OwnCallsign() {
  return std::string(tables_.plist[0].Mid(1, 9));
}

void StationMessageServices::AddAllLine(std::string_view line) {
  const common::Record80 record(line);
  station::AddAllLine(tables_, record);
  if (announce) announce(record);
}

void StationMessageServices::AnswerQuery(std::string_view sender) {
  if (answer_query) answer_query(sender);
}

void StationMessageServices::SelectMessagePath(std::string_view prefix) {
  if (env_ != nullptr) station::SelectMessagePath(*env_, prefix);
}

std::string StationMessageServices::TakeHookedStation() {
  int& hooked = tables_.kept.hooked_station;
  if (hooked < 0 || hooked > kMaxEntries) return {};
  std::string call(tables_.plist[static_cast<size_t>(hooked)].Mid(1, 9));
  hooked = -1;
  return call;
}

}  // namespace station
