// Incoming and outgoing message buffers, bulletins, traffic log.
#pragma once

#include <array>
#include <string>

#include "common/fixed_text.h"

namespace station {

inline constexpr int kMaxIncoming = 22;   // entries 1-22
inline constexpr int kMaxOutgoing = 10;   // entries 1-10
inline constexpr int kMaxBulletins = 23;  // entries 1-23 (24 is the work entry)
inline constexpr int kTrafficLines = 23;  // ring 1-23

// One received message: the sender callsign (9 characters) and the information field from its
// position 10 (":" and the text), at most 67 characters of it.
struct IncomingMessage {
  std::string text;
  int dupes = 0;  // repeats received after the first copy
};

// One outgoing message: "To " or a path name and a blank (columns 1-3), the addressee (4-12),
// ":" (13), the text, "{" and the message number; columns 13-18 read "*ACK* " once delivered.
struct OutgoingMessage {
  std::string text;
  double next_s = 0;      // next transmission, seconds of the day
  double interval_s = 8;  // current retry interval
};

// Which command started composing or erasing: the send command ("S") composes differently.
enum class MessageCommand { kOther, kSend, kReply };

struct MessageState {
  std::array<IncomingMessage, kMaxIncoming + 1> incoming{};  // 1..incoming_count
  int incoming_count = 0;
  std::array<OutgoingMessage, kMaxOutgoing + 1> outgoing{};  // 1..outgoing_count
  int outgoing_count = 0;
  int message_number = 0;  // the last number used, 1-9 (0 before the first message)

  // The time the transmitter next has something due (status flags line and countdown).
  double message_timer_s = 750;
  // The XMT command is in force: every message goes out at once and keeps its interval.
  bool xmt_forced = false;

  std::array<common::Record80, kMaxBulletins + 2> bulletins{};  // 1..bulletin_count, 24 work
  int bulletin_count = 0;
  bool bulletins_changed = false;  // "NEW BULLETIN! CK B-PAGE" until the page is drawn
  int bulletin_blank_lines = 0;    // blank lines used at the last drawing of the page

  std::array<common::Record80, kTrafficLines + 2> traffic{};  // ring 1..23
  int traffic_cursor = 0;                                     // the line written last, 0 before any

  MessageCommand command = MessageCommand::kOther;
  double last_dupe_s = -1;  // when the last duplicate arrived
  int shown_rows = 0;       // rows the messages block used at its last drawing
};

}  // namespace station
