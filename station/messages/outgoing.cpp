/*
 * Composes messages into a numbered buffer, repeats them on a growing interval and makes room
 * again. Compose reserves the last slot, asks for addressee and text, then stores the entry as
 * already due and runs the transmitter at once. Everything works on one fixed-column text, so the
 * path prefix, addressee and acknowledgement mark are read back by position. Entries stay packed
 * from 1 to outgoing_count, and their order decides which message to an addressee goes first.
 */
#include "station/messages/outgoing.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "common/basic_string.h"
#include "station/messages/incoming.h"
#include "station/messages/message_pages.h"

namespace station {
namespace {

using common::Left;
using common::Mid;
using common::MidFrom;
using common::TrimRight;
using common::Upper;

OutgoingMessage& Out(MessageState& m, int i) {
  return m.outgoing[static_cast<size_t>(i)];
}

bool IsBulletinAddressee(std::string_view addressee) {
  return Left(addressee, 3) == "BLN";
}

bool IsPermanentBulletin(std::string_view addressee) {
  return IsBulletinAddressee(addressee) &&
         std::isalpha(static_cast<unsigned char>(common::CharAt(addressee, 4))) != 0;
}

// Such entries stay in the buffer but are passed over by the transmitter and do not count as
// waiting.
bool NeverSent(std::string_view addressee) {
  return Left(addressee, 3) == "MSG" || Left(addressee, 5) == "REPLY";
}

// "BLN3" becomes "BLN4", "BLN9" becomes "BLN0"; a letter steps on to the next one.
std::string NextBulletinName(std::string addressee) {
  if (addressee.size() < 4) return addressee;
  char& c = addressee[3];
  // Without the wrap, '9' + 1 would give ':', the character that ends the addressee field.
  if (c == '9') {
    c = '0';
  } else if (c == 'Z') {
    c = 'A';
  } else if (c == 'z') {
    c = 'a';
  } else {
    c = static_cast<char>(c + 1);
  }
  return addressee;
}

// In the graphics modes (above 2) erasing needs the messages page, where the lines are explained;
// the send command may make room from any display.
bool MayErase(MessageEnv& env, MessageCommand command) {
  return env.screen.DisplayName() == "MSGS" || env.screen.ScreenMode() <= 2 ||
         command == MessageCommand::kSend;
}

}  // namespace

bool IsAcknowledged(const OutgoingMessage& message) {
  // An undelivered entry has ":" in column 13, so no typed text can look like the mark.
  return Upper(Mid(message.text, 13, 6)) == "*ACK* ";
}

std::string OutgoingAddressee(const OutgoingMessage& message) {
  return std::string(Mid(message.text, 4, 9));
}

bool MessagesWaiting(const MessageState& m) {
  for (int i = 1; i <= m.outgoing_count; ++i) {
    const OutgoingMessage& out = m.outgoing[static_cast<size_t>(i)];
    if (!IsAcknowledged(out) && !NeverSent(OutgoingAddressee(out))) return true;
  }
  return false;
}

// Makes one pass over the buffer, considering just the first open message for each addressee. A
// later one to the same addressee waits until the earlier one is acknowledged or erased.
void RunMessageTransmitter(MessageEnv& env, TransmitMode mode) {
  MessageState& m = env.msgs;
  if (!env.settings.transmit_enabled && !m.xmt_forced) return;
  const double now = env.clock.SecondsSinceMidnight();
  // Starts from a fallback of 750 s; the loop pulls it back to the earliest due time it finds.
  m.message_timer_s = now + 750;
  std::vector<std::string> handled;
  for (int i = 1; i <= m.outgoing_count; ++i) {
    OutgoingMessage& out = Out(m, i);
    const std::string addressee = OutgoingAddressee(out);
    if (IsAcknowledged(out) || NeverSent(addressee)) continue;
    if (std::find(handled.begin(), handled.end(), addressee) != handled.end()) continue;
    // Noted before the due and mode tests, so a message that is not sent in this pass still holds
    // back the later ones to its addressee.
    handled.push_back(addressee);

    if (out.next_s > now && out.next_s < m.message_timer_s) m.message_timer_s = out.next_s;
    const bool bulletin = IsBulletinAddressee(addressee);
    const bool due = now >= out.next_s || m.xmt_forced;
    const bool allowed =
        bulletin ? mode != TransmitMode::kMessages : mode != TransmitMode::kBulletins;
    if (due && allowed) {
      env.services.SelectMessagePath(Left(out.text, 3));
      env.link.SendPacketLine(1, MidFrom(out.text, 4));
      // A forced send leaves the schedule alone, so normal repeats go on from the same interval
      // afterwards.
      if (!m.xmt_forced) {
        // From 8 s the waits grow to 14, 23 and 36.5 s, until the cap holds them.
        out.interval_s = out.interval_s * 1.5 + 2;
        const double cap = IsPermanentBulletin(addressee) ? kPermanentBulletinCapS
                                                          : env.settings.max_packet_interval_s;
        out.interval_s = std::min(out.interval_s, cap);
        out.next_s = now + out.interval_s;
        m.message_timer_s = std::min(m.message_timer_s, out.next_s);
      }
    }
    if (bulletin) {
      // Own bulletins are offered to the local list whether or not they were sent; from column 4
      // on, the entry has the layout of a received information field.
      StoreBulletin(m, env.services.OwnCallsign(), TrimRight(addressee), MidFrom(out.text, 4));
    }
  }
}

ComposeResult Compose(MessageEnv& env, MessageCommand command) {
  MessageState& m = env.msgs;
  m.command = command;
  bool freed = true;
  // With 9 or more entries, one has to go first. For the send command only an acknowledged entry
  // is given up, so 9 open messages refuse a new one.
  if (m.outgoing_count >= 9) freed = EraseOutgoing(env, command);
  if (!freed || m.outgoing_count + m.incoming_count > 21 || m.outgoing_count >= kMaxOutgoing) {
    env.screen.Alert(1);
    env.screen.ShowStatusWarning(" *** Outgoing MSG buffer full!   ", 12);
    return ComposeResult::kBufferFull;
  }
  // The slot is taken before the questions, so the block already shows an empty row for the new
  // message; every early exit below must give it back through drop.
  ++m.outgoing_count;
  const int slot = m.outgoing_count;
  Out(m, slot) = OutgoingMessage{};
  RedrawMessages(env);

  // The default addressee and path prefix.
  std::string prefix = "To ";
  std::string addressee = env.services.TakeHookedStation();
  // A hooked station comes first, then for the send command the previous outgoing entry with its
  // path, and otherwise the sender of the newest incoming message.
  if (addressee.empty() && command == MessageCommand::kSend && slot > 1) {
    addressee = OutgoingAddressee(Out(m, slot - 1));
    prefix = std::string(Left(Out(m, slot - 1).text, 3));
  } else if (addressee.empty() && m.incoming_count > 0) {
    addressee = std::string(Left(m.incoming[static_cast<size_t>(m.incoming_count)].text, 9));
  }
  addressee = common::PadRight(addressee, 9);
  if (IsBulletinAddressee(addressee)) addressee = NextBulletinName(addressee);

  const bool has_default = !TrimRight(addressee).empty();
  const std::string shown = "To:" + std::string(TrimRight(addressee));
  if (command == MessageCommand::kSend || !has_default) {
    std::string typed;
    env.screen.AskLine(shown, &typed);
    if (!typed.empty() && typed[0] == ' ') typed.erase(0, 1);
    if (!TrimRight(typed).empty()) {
      // "BLN1/RW" gives the addressee "BLN1" and the prefix "RW "; without two characters after
      // the slash the path stays "To ". An empty answer keeps the default addressee and its path.
      const size_t slash = typed.find('/');
      addressee = common::PadRight(Upper(typed.substr(0, slash)), 9);
      prefix = "To ";
      if (slash != std::string::npos && typed.size() >= slash + 3) {
        prefix = Upper(typed.substr(slash + 1, 2)) + " ";
      }
    }
  } else {
    env.screen.ShowNotice(shown);
  }

  std::string text;
  env.screen.AskLine("Entr MsgText:           ", &text);
  if (text.size() == 1 && std::isdigit(static_cast<unsigned char>(text[0])) != 0) {
    const int n = text[0] - '0';
    // Acknowledged entries cannot be copied because the mark has overwritten the start of their
    // text. A digit that names no usable entry is sent as the text itself.
    if (n >= 1 && n < slot && !IsAcknowledged(Out(m, n))) {
      const std::string& from = Out(m, n).text;
      // Skips the 13 leading columns and drops "{" and the one-digit number: an entry of 33
      // characters yields 18 characters of text.
      text = from.size() > 15 ? from.substr(13, from.size() - 15) : std::string();
      std::string more;
      env.screen.AskLine("Entr MsgText: " + text, &more);
      text += more;
    }
  }

  // Undoes the reservation; it runs before a message number is taken, so a dropped entry uses none
  // up.
  auto drop = [&](ComposeResult why) {
    --m.outgoing_count;
    RedrawMessages(env);
    return why;
  };
  if (addressee == "LOG      ") {
    env.services.AddAllLine("LOG NOTE: " + text);
    return drop(ComposeResult::kLogNote);
  }
  // An entry with no addressee would be sent to nobody and repeated until erased.
  if (TrimRight(text).empty() || TrimRight(addressee).empty() ||
      (env.settings.lan_mode < 0 && !IsBulletinAddressee(addressee))) {
    return drop(ComposeResult::kDropped);
  }

  // Runs 1 to 9 and then back to 1; copying an entry relies on the number being one digit.
  m.message_number = m.message_number % 9 + 1;
  // The acknowledgement mark covers five characters of text, so "A" is padded to five to keep "{"
  // and the number out of its reach.
  if (text.size() < 6) text += "    ";
  OutgoingMessage entry;
  entry.text = prefix + addressee + ":" + std::string(Left(text, 67)) + "{" +
               std::to_string(m.message_number);
  // One second in the past makes the entry due in the transmitter run below.
  entry.next_s = env.clock.SecondsSinceMidnight() - 1;
  entry.interval_s = 8;
  if (env.settings.meteor_scatter && m.outgoing_count > 1) {
    // The buffer holds one message in this format: the new one takes the place of the old.
    Out(m, slot) = OutgoingMessage{};
    m.outgoing_count = 1;
    Out(m, 1) = entry;
    env.link.InitialiseTnc();
  } else {
    Out(m, slot) = entry;
  }
  RunMessageTransmitter(env, TransmitMode::kAll);
  if (!env.settings.dx_mode) env.services.AddAllLine(">" + std::string(MidFrom(entry.text, 4)));
  RedrawMessages(env);
  return ComposeResult::kQueued;
}

void DeleteOutgoing(MessageEnv& env, int k) {
  MessageState& m = env.msgs;
  if (k < 1 || k > m.outgoing_count) return;
  for (int i = k; i < m.outgoing_count; ++i) Out(m, i) = Out(m, i + 1);
  Out(m, m.outgoing_count) = OutgoingMessage{};
  --m.outgoing_count;
  if (env.settings.meteor_scatter) env.link.InitialiseTnc();
  RedrawMessages(env);
}

bool EraseOutgoing(MessageEnv& env, MessageCommand command) {
  MessageState& m = env.msgs;
  if (!MayErase(env, command) || m.outgoing_count == 0) return false;
  for (int i = 1; i <= m.outgoing_count; ++i) {
    if (IsAcknowledged(Out(m, i))) {
      // Returns straight after deleting, since the later entries have moved down.
      DeleteOutgoing(env, i);
      return true;
    }
  }
  if (command == MessageCommand::kSend) return false;
  for (int i = 1; i <= m.outgoing_count; ++i) {
    if (!IsBulletinAddressee(OutgoingAddressee(Out(m, i)))) {
      DeleteOutgoing(env, i);
      return true;
    }
  }
  // Only unacknowledged bulletins are left here; the first goes and its successor is due at once
  // with a fresh interval.
  DeleteOutgoing(env, 1);
  if (m.outgoing_count >= 1) {
    Out(m, 1).next_s = env.clock.SecondsSinceMidnight();
    Out(m, 1).interval_s = 8;
    RunMessageTransmitter(env, TransmitMode::kAll);
  }
  return true;
}

void KillIncoming(MessageEnv& env) {
  MessageState& m = env.msgs;
  const bool allowed = env.screen.DisplayName() == "MSGS" || env.screen.ScreenMode() <= 2;
  if (allowed && m.incoming_count > 0) {
    for (int i = 1; i < m.incoming_count; ++i) {
      m.incoming[static_cast<size_t>(i)] = m.incoming[static_cast<size_t>(i + 1)];
    }
    m.incoming[static_cast<size_t>(m.incoming_count)] = IncomingMessage{};
    --m.incoming_count;
  }
  RedrawMessages(env);
}

void ResetMessagesAtMidnight(MessageState& m) {
  for (int i = 1; i <= m.outgoing_count; ++i) {
    // Due times are seconds of the day, so one set for 86405 would not be reached once the clock
    // restarts at 0; an interval of 23 s now means 23 s after midnight.
    m.outgoing[static_cast<size_t>(i)].next_s = m.outgoing[static_cast<size_t>(i)].interval_s;
  }
}

}  // namespace station
