/*
 * Answers the message code's requests by forwarding them to the tables, the transmit environment
 * and the decoder parts; a request whose target pointer is still null does nothing.
 */
#include "station/transmit/message_services.h"

#include "station/messages/incoming.h"
#include "station/tables/station_tables.h"
#include "station/transmit/paths.h"

namespace station {

std::string StationMessageServices::OwnCallsign() {
  return std::string(tables_.plist[0].Mid(1, 9));
}

void StationMessageServices::AddAllLine(std::string_view line) {
  const common::Record80 record(line);
  // The line enters the table first; the announcer then gets the 80-column record, not the text as
  // passed in.
  station::AddAllLine(tables_, record);
  if (announcer_ != nullptr) announcer_->AnnounceAllLine(record.View());
}

void StationMessageServices::AnswerQuery(std::string_view sender, std::string_view query) {
  if (queries_ != nullptr) queries_->QueryAddressed(sender, query);
}

void StationMessageServices::SendQueryAnswer(std::string_view line) {
  if (env_ != nullptr) env_->link.SendPacketLine(1, line);
}

void StationMessageServices::SelectMessagePath(std::string_view prefix) {
  if (env_ != nullptr) station::SelectMessagePath(*env_, prefix);
}

void StationMessageServices::LogClusterTalk(std::string_view sender, std::string_view addressee,
                                            std::string_view field) {
  if (env_ == nullptr) return;
  MessageEnv messages = env_->Messages();
  LogTraffic(messages, sender, addressee, field);
}

// Hands the station over once: the index goes back to -1, so a second call returns an empty text.
// Entry 0, the own record, is a valid index.
std::string StationMessageServices::TakeHookedStation() {
  int& hooked = tables_.kept.hooked_station;
  if (hooked < 0 || hooked > kMaxEntries) return {};
  std::string call(tables_.plist[static_cast<size_t>(hooked)].Mid(1, 9));
  hooked = -1;
  return call;
}

}  // namespace station
