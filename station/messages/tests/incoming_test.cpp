/*
 * Feeds received traffic to the message code through a MessageRig of fakes and checks what is
 * acknowledged, stored, logged or passed on. The HandleMessage cases give it an information field,
 * with nine characters of addressee and then a colon, and a sender; they then read the packets
 * from rig.link and the state in rig.msgs. The bulletin store and time tick cases need no fakes
 * and work on a bare MessageState. Entries in these lists count from 1, so incoming[1],
 * bulletins[1] and traffic[1] are the first ones.
 */
#include "station/messages/incoming.h"

#include <gtest/gtest.h>

#include "station/messages/outgoing.h"
#include "station/messages/tests/fakes.h"

namespace station {
namespace {

using testing::MessageRig;

// An information field addressed to the own station.
std::string ToMe(const std::string& text) {
  // The callsign is padded to nine characters so that the colon falls on position 10.
  return "N0CALL   :" + text;
}

TEST(MessageAddressee, BlankEndsItOnlyUpToPositionNine) {
  EXPECT_EQ(MessageAddressee("n0call   :hi"), "N0CALL");
  EXPECT_EQ(MessageAddressee("BLN1     :net"), "BLN1");
  // With no blank to end it, the addressee is cut at nine characters and the J is lost.
  EXPECT_EQ(MessageAddressee("ABCDEFGHIJ:x"), "ABCDEFGHI");
  EXPECT_EQ(MessageAddressee("K X      :x"), "K X");  // a blank before position 3 does not count
}

TEST(IncomingMessage, AcknowledgementFollowsTheMessageNumber) {
  struct Case {
    const char* name;
    std::string info;
    std::vector<std::string> sent;
  };
  // The number is what follows the brace, up to five characters, and a closing brace ends it
  // early: "{AB}7" is acknowledged as AB. Longer tails count as plain text and draw an "ack"
  // without a number, while "{:" suppresses the ack altogether.
  const Case cases[] = {
      {"numbered", ToMe("Hello{7"), {"W1ABC    :ack7"}},
      {"unnumbered", ToMe("Hello"), {"W1ABC    :ack"}},
      {"no ack wanted", ToMe("Hello{:"), {}},
      {"five-character number", ToMe("Hello{AB123"), {"W1ABC    :ackAB123"}},
      {"reply-ack form", ToMe("Hello{AB}7"), {"W1ABC    :ackAB"}},
      {"reply-ack form, nothing acknowledged", ToMe("Hello{AB}"), {"W1ABC    :ackAB"}},
      {"a brace in the text is no number", ToMe("Hi {see you} later"), {"W1ABC    :ack"}},
      {"six characters are no number", ToMe("Hello{ABC123"), {"W1ABC    :ack"}},
  };
  for (const Case& c : cases) {
    // A fresh rig for each case keeps the packet list and the count of 1 free of earlier cases.
    MessageRig rig;
    HandleMessage(rig.env, c.info, "W1ABC");
    EXPECT_EQ(rig.link.Packets(), c.sent) << c.name;
    ASSERT_EQ(rig.msgs.incoming_count, 1) << c.name;
    // Position 9 of the string is the colon, so the stored entry is the field with its addressee
    // replaced by the sender, padded to nine; the number stays in.
    EXPECT_EQ(rig.msgs.incoming[1].text, "W1ABC    " + c.info.substr(9)) << c.name;
  }
}

TEST(IncomingMessage, EachCopyIsAckedButStoredOnceAndRepeatsWarnAfterThree) {
  MessageRig rig;
  // Copy 1 is stored, and copies 2 to 5 are labelled DUPE[1] to DUPE[4]. That gives five acks, one
  // entry and a dupes count of 4.
  for (int copy = 1; copy <= 5; ++copy) {
    const std::string label = HandleMessage(rig.env, ToMe("Are you there{3"), "W1ABC");
    if (copy > 1) {
      EXPECT_EQ(label.substr(0, 8), "DUPE[" + std::to_string(copy - 1) + "] ");
    }
  }
  EXPECT_EQ(rig.link.Packets().size(), 5u);
  EXPECT_EQ(rig.msgs.incoming_count, 1);
  EXPECT_EQ(rig.msgs.incoming[1].dupes, 4);
  ASSERT_EQ(rig.screen.warnings.size(), 1u);  // only the fourth repeat warns
  EXPECT_EQ(rig.screen.warnings[0],
            " Your ACKS to W1ABCmay not be routed correctly.  Check your digipeater path");
  // The ALL line is written for the first copy alone and leaves out the "{3".
  EXPECT_EQ(rig.services.all_lines, std::vector<std::string>{"W1ABC     :Are you there"});
}

TEST(IncomingMessage, NoRoomGivesARejectionAndStoresNothing) {
  MessageRig rig;
  // Nine unacknowledged outgoing entries leave room for 13 incoming ones, so the fourteenth
  // message is the one refused. Its number is 14 % 10 = 4, hence "rej4".
  rig.msgs.outgoing_count = 9;
  for (int i = 1; i <= 9; ++i) rig.msgs.outgoing[i].text = "To K9XYZ    :queued{1";
  for (int i = 1; i <= 14; ++i) {
    // The numbers 1 to 3 come round again at messages 11 to 13. Their texts differ from the
    // earlier ones, so they are stored as new messages and not taken for repeats.
    HandleMessage(rig.env, ToMe("msg " + std::to_string(i) + "{" + std::to_string(i % 10)),
                  "W1ABC");
  }
  EXPECT_EQ(rig.msgs.incoming_count, 13);
  EXPECT_EQ(rig.link.Packets().back(), "W1ABC    :rej4");
  EXPECT_EQ(rig.screen.alerts.back(), 7);
}

TEST(IncomingMessage, LongTextKeepsItsNumberForTheAck) {
  MessageRig rig;
  const std::string text(70, 'x');
  // The "{5" stands after 70 characters and is lost when the text is cut to 66. The ack can carry
  // it because the number is taken from the text as received, not from the stored entry.
  HandleMessage(rig.env, ToMe(text + "{5"), "W1ABC");
  EXPECT_EQ(rig.link.Packets(), std::vector<std::string>{"W1ABC    :ack5"});
  // Stored cut: the sender, ":" and 66 characters of text.
  EXPECT_EQ(rig.msgs.incoming[1].text, "W1ABC    :" + std::string(66, 'x'));
  // The ALL line keeps all of the stored text when no number was left in it.
  EXPECT_EQ(rig.services.all_lines[0], "W1ABC     :" + std::string(66, 'x'));
}

TEST(IncomingMessage, QueriesAcksAndRejectionsAreNotStored) {
  MessageRig rig;
  HandleMessage(rig.env, ToMe("?KOVA?"), "W1ABC");
  HandleMessage(rig.env, ToMe("rej4"), "W1ABC");
  // Lower case is accepted in a query, and a message number on it draws no ack.
  HandleMessage(rig.env, ToMe("?kovaS W3X{7"), "N3XBF");
  // The responder gets the whole query text, its message number too.
  EXPECT_EQ(rig.services.queries,
            (std::vector<std::string>{"W1ABC    |?KOVA?", "N3XBF    |?kovaS W3X{7"}));
  EXPECT_EQ(rig.screen.alerts, std::vector<int>{12});
  EXPECT_EQ(rig.msgs.incoming_count, 0);
  EXPECT_TRUE(rig.link.Packets().empty());
}

TEST(IncomingMessage, SlaveStoresButDoesNotAck) {
  MessageRig rig;
  // -1 makes the station a Slave: the message is kept, but the ack that "{2" would draw is not
  // sent.
  rig.settings.lan_mode = -1;
  HandleMessage(rig.env, ToMe("Hi{2"), "W1ABC");
  EXPECT_EQ(rig.msgs.incoming_count, 1);
  EXPECT_TRUE(rig.link.Packets().empty());
}

TEST(IncomingMessage, ReplyAnswersOnlyANewMessage) {
  MessageRig rig;
  rig.msgs.outgoing_count = 1;
  // An outgoing entry addressed to REPLY serves as an automatic answer. Its text goes to the
  // sender of a new message, after the ack and with the entry's own number.
  rig.msgs.outgoing[1].text = "To REPLY    :Gone fishing{1";
  HandleMessage(rig.env, ToMe("Hi{2"), "W1ABC");
  HandleMessage(rig.env, ToMe("Hi{2"), "W1ABC");  // a repeat: acked, not answered again
  EXPECT_EQ(
      rig.link.Packets(),
      (std::vector<std::string>{"W1ABC    :ack2", "W1ABC    :Gone fishing{1", "W1ABC    :ack2"}));
}

TEST(IncomingMessage, DestinationFieldMessageIsStoredWithoutReply) {
  MessageRig rig;
  // The ack text is handed back in the result and nothing goes out on the link. The text has no
  // addressee part, so the stored entry has no colon after the sender.
  const StoreResult r = StoreDestinationMessage(rig.env, "W1ABC", "Meet at 5{4");
  EXPECT_TRUE(r.stored);
  EXPECT_EQ(r.reply, ":ack4");
  EXPECT_EQ(rig.msgs.incoming[1].text, "W1ABC    Meet at 5{4");
  EXPECT_TRUE(rig.link.Packets().empty());
}

TEST(AckMatcher, MarksTheFirstMatchAndReleasesTheNextToTheSameAddressee) {
  MessageRig rig;
  rig.msgs.outgoing_count = 3;
  // An entry holds its text, next send time and interval. The 90000 of entries 2 and 3 lies beyond
  // the 86400 seconds of a day, so neither falls due by itself.
  rig.msgs.outgoing[1] = {"To W1ABC    :first one{1", 5000, 56.75};
  rig.msgs.outgoing[2] = {"To K9XYZ    :other{2", 90000, 14};
  rig.msgs.outgoing[3] = {"To W1ABC    :second one{3", 90000, 8};
  EXPECT_FALSE(MatchAck(rig.env, "W1ABC", '2'));  // number of a message to someone else
  EXPECT_EQ(rig.msgs.outgoing[1].text, "To W1ABC    :first one{1");

  HandleMessage(rig.env, ToMe("ack1"), "W1ABC");
  // The six characters "*ACK* " are laid over the entry from the colon on, so ":first" disappears
  // while the length and the number stay as they were.
  EXPECT_EQ(rig.msgs.outgoing[1].text, "To W1ABC    *ACK*  one{1");
  // The second message to W1ABC went out at once; K9XYZ's is not due.
  EXPECT_EQ(rig.link.Packets(), std::vector<std::string>{"W1ABC    :second one{3"});
  // A send turns the interval into 1.5 times itself plus 2: 8 * 1.5 + 2 = 14.
  EXPECT_EQ(rig.msgs.outgoing[3].interval_s, 14);
  EXPECT_EQ(rig.screen.alerts, std::vector<int>{4});
  EXPECT_FALSE(MatchAck(rig.env, "W1ABC", '1'));  // already acknowledged
}

// "{MM}AA": the message is acknowledged with its number MM, and AA acknowledges the outgoing
// message that carries it.
TEST(AckMatcher, ReplyAckAcknowledgesTheOutgoingMessage) {
  MessageRig rig;
  rig.msgs.outgoing_count = 1;
  rig.msgs.outgoing[1] = {"To W1ABC    :first one{1", 5000, 56.75};
  HandleMessage(rig.env, ToMe("Got it{QX}1"), "W1ABC");
  EXPECT_EQ(rig.msgs.outgoing[1].text, "To W1ABC    *ACK*  one{1");
  EXPECT_EQ(rig.link.Packets().front(), "W1ABC    :ackQX");
  // ReplyAck gives what follows the closing brace. A plain "{7" has none, so the result is empty
  // and not 7.
  EXPECT_EQ(ReplyAck("W1ABC    :Got it{QX}1"), "1");
  EXPECT_EQ(ReplyAck("W1ABC    :Got it{7"), "");
}

TEST(Bulletins, KeyCarriesSenderAndTheEndOfTheAddressee) {
  // The three keys are 12 characters wide. "K1AB> BLN1" is filled up with two blanks, while a
  // nine-character sender leaves room for two letters of BLNA, its first and its last.
  EXPECT_EQ(BulletinKey("N0CALL   ", "BLN1"), "N0CALL> BLN1");
  EXPECT_EQ(BulletinKey("K1AB     ", "BLN1"), "K1AB> BLN1  ");
  EXPECT_EQ(BulletinKey("N0CALL-10", "BLNA"), "N0CALL-10>BA");
}

TEST(Bulletins, SortReplaceAndIgnoreRepeats) {
  MessageState m;
  EXPECT_TRUE(StoreBulletin(m, "W3BBB", "BLN1", "BLN1     :Swapfest Sunday{5"));
  EXPECT_TRUE(StoreBulletin(m, "K1AAA", "BLN2", "BLN2     :Net at 8"));
  EXPECT_TRUE(StoreBulletin(m, "W3BBB", "BLN0", "BLN0     :Repeater down"));
  ASSERT_EQ(m.bulletin_count, 3);
  // Order follows the key, so the sender decides first and the bulletin name second. The "{5" is
  // dropped before storing.
  EXPECT_EQ(m.bulletins[1].Trimmed(), "K1AAA> BLN2 :Net at 8");
  EXPECT_EQ(m.bulletins[2].Trimmed(), "W3BBB> BLN0 :Repeater down");
  EXPECT_EQ(m.bulletins[3].Trimmed(), "W3BBB> BLN1 :Swapfest Sunday");

  m.bulletins_changed = false;
  // Only the message number differs, and it takes no part in the comparison, so this is a repeat
  // and leaves bulletins_changed alone.
  EXPECT_FALSE(StoreBulletin(m, "W3BBB", "BLN1", "BLN1     :Swapfest Sunday{6"));
  EXPECT_FALSE(m.bulletins_changed);
  // Same key but new text: the entry is replaced in place and the count stays at 3.
  EXPECT_TRUE(StoreBulletin(m, "W3BBB", "BLN1", "BLN1     :Swapfest moved to Monday"));
  EXPECT_EQ(m.bulletin_count, 3);
  EXPECT_EQ(m.bulletins[3].Trimmed(), "W3BBB> BLN1 :Swapfest moved to Monday");
  EXPECT_TRUE(m.bulletins_changed);
}

TEST(Bulletins, FullListLosesItsLastEntryAndLinesStayWithinTheRecord) {
  MessageState m;
  for (int i = 0; i < kMaxBulletins; ++i) {
    // The calls run upwards from K10, so they arrive already in sorted order.
    std::string call = "K" + std::to_string(10 + i);
    StoreBulletin(m, call, "BLN1", "BLN1     :" + std::string(100, 'b'));
  }
  EXPECT_EQ(m.bulletin_count, 23);
  EXPECT_EQ(m.bulletins[1].View().size(), 80u);
  StoreBulletin(m, "A1A", "BLN1", "BLN1     :first in order");
  EXPECT_EQ(m.bulletin_count, 23);
  EXPECT_EQ(m.bulletins[1].Mid(1, 4), "A1A>");
  EXPECT_EQ(m.bulletins[23].Mid(1, 3), "K31");  // K32 fell off the end
  // This key would sort behind the last entry of a full list, so it is refused and nothing is
  // pushed out.
  EXPECT_FALSE(StoreBulletin(m, "Z9Z", "BLN1", "BLN1     :sorts last, list full"));
}

TEST(TrafficLog, StoresOnceIgnoresAcksAndCutsToTheRecord) {
  MessageRig rig;
  const std::string info = "K9XYZ    :" + std::string(90, 't');
  EXPECT_TRUE(LogTraffic(rig.env, "W1ABC    ", "K9XYZ", info));
  EXPECT_FALSE(LogTraffic(rig.env, "W1ABC    ", "K9XYZ", info));
  EXPECT_FALSE(LogTraffic(rig.env, "K9XYZ    ", "W1ABC", "W1ABC    :Ack4"));
  EXPECT_EQ(rig.msgs.traffic_cursor, 1);
  // "W1ABC>K9XYZ:" takes 12 characters, which leaves 68 of the 80 for text.
  EXPECT_EQ(rig.msgs.traffic[1].Str(), "W1ABC>K9XYZ:" + std::string(68, 't'));
  // Through HandleMessage: a message to someone else goes to the traffic log.
  HandleMessage(rig.env, "K9XYZ    :Lunch?", "W1ABC");
  EXPECT_EQ(rig.msgs.traffic[2].Trimmed(), "W1ABC>K9XYZ:Lunch?");
}

TEST(TrafficLog, RingWrapsAndTimeTicksKeepFirstAndLatest) {
  MessageState m;
  LogTimeTick(m, "12-22-2026", "10:00:00");
  LogTimeTick(m, "12-22-2026", "11:00:00");
  // With two ticks already in a row, a further one overwrites the second, so a quiet spell uses
  // two lines at most.
  LogTimeTick(m, "12-22-2026", "12:00:00");
  EXPECT_EQ(m.traffic_cursor, 2);
  EXPECT_EQ(m.traffic[1].Trimmed(), "TIME * TICK:12-22-2026 10:00:00");
  EXPECT_EQ(m.traffic[2].Trimmed(), "TIME * TICK:12-22-2026 12:00:00");
  m.traffic_cursor = 23;
  m.traffic[23].Assign("W1ABC>K9XYZ:hi");
  LogTimeTick(m, "12-22-2026", "13:00:00");
  EXPECT_EQ(m.traffic_cursor, 1);
}

}  // namespace
}  // namespace station
