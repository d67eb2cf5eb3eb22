// The outgoing message buffer: composing, erasing, killing old incoming messages, and the
// transmitter that repeats each message on a growing interval until it is acknowledged.
//
//   "To N0CALL-9 :See you at the net{3"     normal path, message number 3
//   "RW BLN1     :Net tonight 8pm{4"        a bulletin on the named path "RW"
//   "To N0CALL-9 *ACK* u at the net{3"      acknowledged (columns 13-18)
#pragma once

#include <string>
#include <string_view>

#include "station/messages/message_env.h"

namespace station {

enum class TransmitMode { kAll, kMessages, kBulletins };

// The interval cap of a permanent bulletin ("BLN" and a letter), below one day so that it is
// still sent every day.
inline constexpr double kPermanentBulletinCapS = 21600;

bool IsAcknowledged(const OutgoingMessage& message);
// The addressee (columns 4-12) of an outgoing entry.
std::string OutgoingAddressee(const OutgoingMessage& message);

// The message transmitter: sends what is due, reschedules it, keeps the message timer.
void RunMessageTransmitter(MessageEnv& env, TransmitMode mode);

// Why composing was refused or dropped (kQueued when the message was queued).
enum class ComposeResult { kQueued, kBufferFull, kDropped, kLogNote };

// Compose a message or bulletin (the send command S, or F2 reply to the last message).
ComposeResult Compose(MessageEnv& env, MessageCommand command);

// The erase step (key E, and compose making room). Returns whether an entry was deleted.
bool EraseOutgoing(MessageEnv& env, MessageCommand command);
// Deletes outgoing entry k (1-based), moving the later ones down.
void DeleteOutgoing(MessageEnv& env, int k);
// Kill old incoming (key K): deletes the oldest incoming message.
void KillIncoming(MessageEnv& env);

// Midnight: every queued message falls due one interval after it.
void ResetMessagesAtMidnight(MessageState& msgs);

// Whether a message that is still to be sent is queued (for the countdown's "M" field).
bool MessagesWaiting(const MessageState& msgs);

}  // namespace station
