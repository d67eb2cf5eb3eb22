// Received messages, acknowledgements, bulletins and the traffic log.
//
// A message information field (positions from the first information character):
//   "N0CALL   :Hello there{7"     addressee 1-9, ":" at 10, text, "{" and the message number
//   "N0CALL   :ack7"              acknowledgement of our message 7 ("rej7" a rejection)
//   "BLN1     :Net tonight 8pm"   bulletin (BLN and a digit: temporary, a letter: permanent)
#pragma once

#include <string>
#include <string_view>

#include "station/messages/message_env.h"

namespace station {

// The addressee of a message field: the characters before the first blank at or after
// position 3 when that blank is at 9 or before, else characters 1-9; upper case.
std::string MessageAddressee(std::string_view info);

// The message number a received field asks to be acknowledged: its last character when the one
// before it is "{"; else, after its last "{", one to five letters or digits, which in the
// reply-ack form "{MM}AA" end at the "}"; else "". Taken from the whole field, before any cut.
std::string ReplyNumber(std::string_view info);

// In the reply-ack form "{MM}AA", the number AA of an outgoing message the sender acknowledges
// with its own ("" for none).
std::string ReplyAck(std::string_view info);

// Where the message number of a text starts (its "{"), or npos when it carries none.
std::size_t MessageNumberMark(std::string_view text);

struct StoreResult {
  std::string reply;  // ":ack7", ":ack", ":rej7"...
  bool stored = false;
  bool duplicate = false;
  bool rejected = false;
  std::string label;  // "DUPE[n] ..." for a duplicate, else ""
};

// The message handler, for an information field whose position 10 is ":" and whose addressee
// test held. `sender` is the 9-character sender callsign. Returns the packet label.
std::string HandleMessage(MessageEnv& env, std::string_view info, std::string_view sender);

// The incoming store: `stored_text` is sender (9) + at most 67 characters; `reply_number` from
// ReplyNumber of the whole field.
StoreResult StoreIncoming(MessageEnv& env, std::string_view stored_text,
                          std::string_view reply_number);

// A message carried in the destination field (the destination is the own callsign): stored
// with the whole information field as its text; its reply is not transmitted.
StoreResult StoreDestinationMessage(MessageEnv& env, std::string_view sender,
                                    std::string_view info);

// Marks the first unacknowledged outgoing message to `sender` with number `number` as
// delivered and makes the next one to that addressee due. Returns whether one matched.
bool MatchAck(MessageEnv& env, std::string_view sender, char number);

// The bulletin key: sender without trailing blanks, ">", "B" or " ", the end of the addressee.
std::string BulletinKey(std::string_view sender, std::string_view addressee);
// Stores a received or own bulletin in the sorted list. Returns whether the list changed.
bool StoreBulletin(MessageState& msgs, std::string_view sender, std::string_view addressee,
                   std::string_view info);

// A message between two other stations, for the MAIL page. Returns whether it was logged.
bool LogTraffic(MessageEnv& env, std::string_view sender, std::string_view addressee,
                std::string_view info);
// The hour tick's "TIME * TICK:" line ("mm-dd-yyyy", "hh:mm:ss").
void LogTimeTick(MessageState& msgs, std::string_view date_text, std::string_view time_text);
// Clear tables (ZeroMem): the 23 lines blanked, the cursor back to 0.
void ClearTrafficLog(MessageState& msgs);

}  // namespace station
