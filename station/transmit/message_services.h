// The services the message code asks of the rest of the station, served from the station
// tables and the path choice.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "station/messages/message_env.h"
#include "station/tables/tables_data.h"
#include "station/transmit/transmit_env.h"

namespace station {

class StationMessageServices : public MessageServices {
 public:
  explicit StationMessageServices(Tables& tables) : tables_(tables) {}
  // The transmit environment whose path choice messages use (set once it exists).
  void Bind(TransmitEnv* env) { env_ = env; }

  // The query responder of the decoder (answers a query addressed to this station at once).
  std::function<void(std::string_view sender)> answer_query;
  // Announces a new ALL line the way received texts are (Morse when enabled).
  std::function<void(const common::Record80& line)> announce;

  std::string OwnCallsign() override;
  void AddAllLine(std::string_view line) override;
  void AnswerQuery(std::string_view sender) override;
  void SelectMessagePath(std::string_view prefix) override;
  std::string TakeHookedStation() override;

 private:
  Tables& tables_;
  TransmitEnv* env_ = nullptr;
};

}  // namespace station
