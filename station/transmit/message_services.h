// The services the message code asks of the rest of the station, served from the station
// tables and the path choice.
#pragma once

#include <string>
#include <string_view>

#include "station/decode/decode_links.h"
#include "station/messages/message_env.h"
#include "station/tables/tables_data.h"
#include "station/transmit/transmit_env.h"

namespace station {

class StationMessageServices : public MessageServices,
                               public QueryAnswerLink,
                               public ClusterTalkLog {
 public:
  explicit StationMessageServices(Tables& tables) : tables_(tables) {}
  // The transmit environment whose path choice and TNC link messages use (set once it exists).
  void Bind(TransmitEnv* env) { env_ = env; }
  // The decoder's parts that answer queries addressed to this station and announce new ALL
  // lines; they are built after the transmit part, so they are bound once they exist.
  void BindDecoderParts(AddressedQueries& queries, AllLineAnnouncer& announcer) {
    queries_ = &queries;
    announcer_ = &announcer;
  }

  std::string OwnCallsign() override;
  void AddAllLine(std::string_view line) override;
  void AnswerQuery(std::string_view sender, std::string_view query) override;
  // A query answer goes out at once as a plain line.
  void SendQueryAnswer(std::string_view line) override;
  // DX cluster talk goes to the traffic log as a message between two other stations does.
  void LogClusterTalk(std::string_view sender, std::string_view addressee,
                      std::string_view field) override;
  void SelectMessagePath(std::string_view prefix) override;
  std::string TakeHookedStation() override;

 private:
  Tables& tables_;
  TransmitEnv* env_ = nullptr;
  AddressedQueries* queries_ = nullptr;
  AllLineAnnouncer* announcer_ = nullptr;
};

}  // namespace station
