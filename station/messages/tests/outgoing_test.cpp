/*
 * Checks how outgoing messages are composed, retried, erased and carried over midnight, using the
 * rig's scripted screen, fake clock and recorded link. Send queues the two answers that Compose
 * asks for, and RunFor advances the clock and calls the transmitter at each step. An outgoing
 * entry starts with a three-character path name such as "To ", which is not part of the packet.
 * Its other two values are the next send time and the interval, and a scheduled send moves both
 * on.
 */
#include "station/messages/outgoing.h"

#include <gtest/gtest.h>

#include "station/messages/incoming.h"
#include "station/messages/message_pages.h"
#include "station/messages/tests/fakes.h"

namespace station {
namespace {

using testing::MessageRig;

// Compose asks for the addressee first and the text second, so the answers must be queued in that
// order.
ComposeResult Send(MessageRig& rig, const std::string& to, const std::string& text) {
  rig.screen.answers.push_back(to);
  rig.screen.answers.push_back(text);
  return Compose(rig.env, MessageCommand::kSend);
}

// Runs the transmitter every quarter second for `seconds` and returns the times of each send.
std::vector<double> RunFor(MessageRig& rig, double seconds) {
  std::vector<double> times;
  // Remembers how many packets were sent earlier, so that the result holds only those of this run.
  const size_t before = rig.link.sent.size();
  const double end = rig.clock.t + seconds;
  while (rig.clock.t < end) {
    // Quarter seconds add up without rounding error, and the intervals 14, 23, 36.5 and 56.75 are
    // multiples of 0.25. That lets the retry test compare times exactly.
    rig.clock.t += 0.25;
    RunMessageTransmitter(rig.env, TransmitMode::kAll);
  }
  for (size_t i = before; i < rig.link.sent.size(); ++i) times.push_back(rig.link.sent[i].t);
  return times;
}

TEST(Compose, QueuesNumbersAndSendsAtOnce) {
  MessageRig rig;
  EXPECT_EQ(Send(rig, "w1abc", "Hello there"), ComposeResult::kQueued);
  ASSERT_EQ(rig.msgs.outgoing_count, 1);
  EXPECT_EQ(rig.msgs.outgoing[1].text, "To W1ABC    :Hello there{1");
  EXPECT_EQ(rig.link.Packets(), std::vector<std::string>{"W1ABC    :Hello there{1"});
  EXPECT_EQ(rig.services.paths, std::vector<std::string>{"To "});
  EXPECT_EQ(rig.services.all_lines, std::vector<std::string>{">W1ABC    :Hello there{1"});
  EXPECT_EQ(rig.screen.prompts[0], "To:");
  EXPECT_EQ(rig.screen.prompts[1], "Entr MsgText:           ");
}

TEST(Compose, NamedPathShortTextAndNumberWrap) {
  MessageRig rig;
  // Message numbers run from 1 to 9, so the one after 9 is 1 again.
  rig.msgs.message_number = 9;
  Send(rig, " k9xyz/rw", "Hi");
  // The leading blank goes, the call is put in upper case and "/rw" becomes the path name "RW ".
  // The two-letter text gets four blanks, enough for a later "*ACK* " mark, which starts at the
  // colon, to end before the number.
  EXPECT_EQ(rig.msgs.outgoing[1].text, "RW K9XYZ    :Hi    {1");
  EXPECT_EQ(rig.services.paths.back(), "RW ");
}

TEST(Compose, RefusalRules) {
  struct Case {
    const char* name;
    int outgoing;
    bool acked_first;
    int incoming;
    bool refused;
  };
  // Two limits apply before a message is added: fewer than 9 outgoing entries, and no more than 21
  // entries in both directions together. An acknowledged entry is erased to make room, so 9 queued
  // messages do not always mean a refusal.
  const Case cases[] = {
      {"10 out and 12 in, nothing erasable", 10, false, 12, true},
      {"9 queued, nothing erasable", 9, false, 0, true},
      {"9 queued, one acknowledged is erased", 9, true, 0, false},
      {"8 out and 13 in make 21", 8, false, 13, false},
      {"8 out and 14 in exceed 21", 8, false, 14, true},
  };
  for (const Case& c : cases) {
    MessageRig rig;
    rig.msgs.outgoing_count = c.outgoing;
    for (int i = 1; i <= c.outgoing; ++i) {
      rig.msgs.outgoing[i] = {"To K" + std::to_string(i) + "XX     :queued{1", 90000, 8};
    }
    // The same entry as MatchAck would leave it: the mark covers ":queue" and the "d" remains.
    if (c.acked_first) rig.msgs.outgoing[1].text = "To K1XX     *ACK* d{1";
    rig.msgs.incoming_count = c.incoming;
    const ComposeResult r = Send(rig, "W1ABC", "new one");
    EXPECT_EQ(r == ComposeResult::kBufferFull, c.refused) << c.name;
    if (c.refused) {
      EXPECT_EQ(rig.screen.warnings.back(), " *** Outgoing MSG buffer full!   ") << c.name;
      EXPECT_EQ(rig.screen.alerts.back(), 1) << c.name;
    }
  }
}

TEST(Compose, DroppedEntriesLeaveTheBufferAsItWas) {
  MessageRig rig;
  // Three entries here add nothing to the buffer: an empty text, a LOG note, which goes to the ALL
  // lines instead, and a Slave's message to a station. The final count of 1 is the bulletin.
  EXPECT_EQ(Send(rig, "W1ABC", ""), ComposeResult::kDropped);
  EXPECT_EQ(Send(rig, "LOG", "Worked the net"), ComposeResult::kLogNote);
  EXPECT_EQ(rig.services.all_lines, std::vector<std::string>{"LOG NOTE: Worked the net"});
  rig.settings.lan_mode = -1;  // a Slave sends bulletins only
  EXPECT_EQ(Send(rig, "W1ABC", "hi"), ComposeResult::kDropped);
  EXPECT_EQ(Send(rig, "BLN1", "Net tonight"), ComposeResult::kQueued);
  EXPECT_EQ(rig.msgs.outgoing_count, 1);
  EXPECT_FALSE(rig.link.Packets().empty());
}

TEST(Compose, DefaultAddresseeForReplyAndNextBulletin) {
  MessageRig rig;
  rig.msgs.incoming_count = 1;
  // The reply goes to the sender named at the start of this entry.
  rig.msgs.incoming[1].text = "W1ABC    :hi there{2";
  rig.screen.answers = {"Sure"};  // F2: no addressee question, the text only
  EXPECT_EQ(Compose(rig.env, MessageCommand::kReply), ComposeResult::kQueued);
  EXPECT_EQ(rig.msgs.outgoing[1].text, "To W1ABC    :Sure    {1");
  EXPECT_EQ(rig.screen.notices, std::vector<std::string>{"To:W1ABC"});

  // The digit after 9 is 0, so the default that follows BLN9 is BLN0.
  Send(rig, "BLN9", "first bulletin");
  Send(rig, "", "second bulletin");  // the default is the next bulletin name
  EXPECT_EQ(rig.msgs.outgoing[3].text, "To BLN0     :second bulletin{3");
}

TEST(Compose, SingleDigitCopiesAnUnacknowledgedMessage) {
  MessageRig rig;
  Send(rig, "W1ABC", "one");
  Send(rig, "W1ABC", "two");
  Send(rig, "K9XYZ", "the third text");
  // The text "3" stands for outgoing message 3. Its text is offered in a second prompt and what is
  // typed then is added to it; the copy gets a number of its own, 4.
  rig.screen.answers = {"N5DEF", "3", " again"};
  Compose(rig.env, MessageCommand::kSend);
  EXPECT_EQ(rig.msgs.outgoing[4].text, "To N5DEF    :the third text again{4");
  EXPECT_EQ(rig.screen.prompts.back(), "Entr MsgText: the third text");
}

TEST(Compose, MeteorScatterKeepsOnlyTheNewestMessage) {
  MessageRig rig;
  rig.settings.meteor_scatter = true;
  Send(rig, "W1ABC", "old one");
  Send(rig, "K9XYZ", "new one");
  EXPECT_EQ(rig.msgs.outgoing_count, 1);
  // The older entry is dropped, but the numbering runs on, so the survivor carries 2.
  EXPECT_EQ(rig.msgs.outgoing[1].text, "To K9XYZ    :new one{2");
  EXPECT_EQ(rig.link.inits, 1);
}

TEST(Transmitter, RetriesOnTheGrowingIntervalUntilAcked) {
  MessageRig rig;
  rig.clock.t = 1000;
  Send(rig, "W1ABC", "Are you on?");
  std::vector<double> times = {1000};
  // The four retries come 14 + 23 + 36.5 + 56.75 = 130.25 seconds after the first send, within the
  // 140. The next interval would be 87.125, too long to fit in.
  for (double t : RunFor(rig, 140)) times.push_back(t);
  ASSERT_GE(times.size(), 5u);
  EXPECT_DOUBLE_EQ(times[1] - times[0], 14);
  EXPECT_DOUBLE_EQ(times[2] - times[1], 23);
  EXPECT_DOUBLE_EQ(times[3] - times[2], 36.5);
  EXPECT_DOUBLE_EQ(times[4] - times[3], 56.75);
  HandleMessage(rig.env, "N0CALL   :ack1", "W1ABC");
  EXPECT_TRUE(RunFor(rig, 3000).empty());
}

TEST(Transmitter, SecondMessageToTheSameStationWaitsForTheFirstAck) {
  MessageRig rig;
  Send(rig, "W1ABC", "first one");
  Send(rig, "W1ABC", "second one");
  Send(rig, "K9XYZ", "other one");
  // The second message to W1ABC is held while the first is open; K9XYZ has nothing open, so
  // message 3 overtakes it.
  EXPECT_EQ(rig.link.Packets(),
            (std::vector<std::string>{"W1ABC    :first one{1", "K9XYZ    :other one{3"}));
  rig.link.sent.clear();
  HandleMessage(rig.env, "N0CALL   :ack1", "W1ABC");
  // The ack alone releases the held message: HandleMessage sends it without a further transmitter
  // run.
  EXPECT_EQ(rig.link.Packets(), std::vector<std::string>{"W1ABC    :second one{2"});
}

TEST(Transmitter, CapsAndModes) {
  MessageRig rig;
  rig.settings.max_packet_interval_s = 1200;
  rig.msgs.outgoing_count = 4;
  // A next send time of 0 makes all four entries due, so the mode and the addressee decide what
  // goes out.
  rig.msgs.outgoing[1] = {"To BLN1     :temporary{1", 0, 1000};
  rig.msgs.outgoing[2] = {"To BLNA     :permanent{2", 0, 1000};
  rig.msgs.outgoing[3] = {"To REPLY    :away{3", 0, 8};
  rig.msgs.outgoing[4] = {"To W1ABC    :message{4", 0, 8};
  RunMessageTransmitter(rig.env, TransmitMode::kBulletins);
  // 1000 * 1.5 + 2 = 1502. The numbered bulletin is held to the 1200 maximum, the lettered one
  // BLNA is not.
  EXPECT_EQ(rig.msgs.outgoing[1].interval_s, 1200);
  EXPECT_EQ(rig.msgs.outgoing[2].interval_s, 1502);  // grows past the maximum...
  EXPECT_EQ(rig.msgs.outgoing[4].interval_s, 8);     // not sent in bulletin mode
  rig.msgs.outgoing[2].interval_s = 20000;
  // Due again, so an unchanged interval after the next run shows that the mode held it back.
  rig.msgs.outgoing[2].next_s = 0;
  RunMessageTransmitter(rig.env, TransmitMode::kMessages);
  EXPECT_EQ(rig.msgs.outgoing[2].interval_s, 20000);  // bulletins wait in message mode
  RunMessageTransmitter(rig.env, TransmitMode::kAll);
  EXPECT_EQ(rig.msgs.outgoing[2].interval_s, kPermanentBulletinCapS);  // ...but below a day
  for (const std::string& p : rig.link.Packets()) EXPECT_EQ(p.find("REPLY"), std::string::npos);
  // Own bulletins go into the bulletin list under the own callsign.
  EXPECT_EQ(rig.msgs.bulletin_count, 2);
  EXPECT_EQ(rig.msgs.bulletins[1].Trimmed(), "N0CALL> BLN1:temporary");
}

TEST(Transmitter, XmtForcesEverythingWithoutRescheduling) {
  MessageRig rig;
  rig.settings.transmit_enabled = false;
  rig.msgs.outgoing_count = 1;
  rig.msgs.outgoing[1] = {"To W1ABC    :later{1", 90000, 36.5};
  RunMessageTransmitter(rig.env, TransmitMode::kAll);
  EXPECT_TRUE(rig.link.Packets().empty());
  // The forced flag overrides both the disabled transmitter and a send time that has not come.
  // Interval and next time stay as they were, so the normal schedule goes on unaffected.
  rig.msgs.xmt_forced = true;
  RunMessageTransmitter(rig.env, TransmitMode::kAll);
  EXPECT_EQ(rig.link.Packets().size(), 1u);
  EXPECT_EQ(rig.msgs.outgoing[1].interval_s, 36.5);
  EXPECT_EQ(rig.msgs.outgoing[1].next_s, 90000);
}

TEST(EraseAndKill, EmptyBuffersStayEmpty) {
  MessageRig rig;
  // This is the page where erasing is allowed, so here it is the empty buffer that stops it, and
  // the counts must not fall below 0.
  rig.screen.display = "MSGS";
  EXPECT_FALSE(EraseOutgoing(rig.env, MessageCommand::kOther));
  KillIncoming(rig.env);
  EXPECT_EQ(rig.msgs.outgoing_count, 0);
  EXPECT_EQ(rig.msgs.incoming_count, 0);
}

TEST(EraseAndKill, EraseOrderAndThePageRule) {
  MessageRig rig;
  rig.msgs.outgoing_count = 3;
  rig.msgs.outgoing[1] = {"To BLN1     :bulletin{1", 500, 56.75};
  rig.msgs.outgoing[2] = {"To W1ABC    :message{2", 500, 56.75};
  rig.msgs.outgoing[3] = {"To BLN2     :bulletin{3", 500, 56.75};
  EXPECT_FALSE(EraseOutgoing(rig.env, MessageCommand::kOther));  // not on the messages page
  rig.screen.display = "MSGS";
  EXPECT_TRUE(EraseOutgoing(rig.env, MessageCommand::kOther));  // the first non-bulletin
  EXPECT_EQ(rig.msgs.outgoing_count, 2);
  EXPECT_EQ(rig.msgs.outgoing[2].text, "To BLN2     :bulletin{3");
  EXPECT_TRUE(EraseOutgoing(rig.env, MessageCommand::kOther));  // only bulletins: entry 1
  EXPECT_EQ(rig.msgs.outgoing[1].text, "To BLN2     :bulletin{3");
  // The interval starts over at 8 and grows once with the send: 8 * 1.5 + 2 = 14.
  EXPECT_EQ(rig.msgs.outgoing[1].interval_s, 14);               // made due and sent at once
  EXPECT_FALSE(EraseOutgoing(rig.env, MessageCommand::kSend));  // send erases acked only

  rig.msgs.incoming_count = 2;
  rig.msgs.incoming[1] = {"W1ABC    :old", 2};
  rig.msgs.incoming[2] = {"K9XYZ    :new", 0};
  // The entry at 1, the oldest, is removed and the later one moves down into its place.
  KillIncoming(rig.env);
  EXPECT_EQ(rig.msgs.incoming_count, 1);
  EXPECT_EQ(rig.msgs.incoming[1].text, "K9XYZ    :new");
}

TEST(Midnight, MessagesFallDueOneIntervalAfterMidnight) {
  MessageState m;
  m.outgoing_count = 1;
  // The clock starts again from 0 at midnight, so a send time of 86000 would hold the message back
  // for nearly a whole day.
  m.outgoing[1] = {"To W1ABC    :x{1", 86000, 56.75};
  ResetMessagesAtMidnight(m);
  EXPECT_EQ(m.outgoing[1].next_s, 56.75);
}

}  // namespace
}  // namespace station
