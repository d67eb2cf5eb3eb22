/*
 * Draws the messages block, the bulletins page and the mail page on the rig's fake screen and
 * reads the rows back as text. The entries are set directly in rig.msgs or put there by
 * StoreBulletin and LogTraffic, and each page is then drawn from that state.
 */
#include "station/messages/message_pages.h"

#include <gtest/gtest.h>

#include "station/messages/incoming.h"
#include "station/messages/tests/fakes.h"

namespace station {
namespace {

using testing::MessageRig;

TEST(MessagesBlock, SitsOnTheBottomRowsWithoutNumbers) {
  MessageRig rig;
  rig.msgs.outgoing_count = 2;
  rig.msgs.outgoing[1].text = "To W1ABC    :first{1";
  rig.msgs.outgoing[2].text = "RW K9XYZ    *ACK* d{2";
  rig.msgs.incoming_count = 1;
  rig.msgs.incoming[1].text = "N5DEF    :hello{7";
  RedrawMessages(rig.env);
  // 25 rows: the block starts at 25 - 1 - 3 = 21.
  EXPECT_EQ(rig.screen.Row(21), "To W1ABC    :first");
  EXPECT_EQ(rig.screen.Row(22), "RW K9XYZ    *ACK* d");
  EXPECT_EQ(rig.screen.Row(23), "Fm N5DEF    :hello");
  // One entry fewer: the row it used is blanked.
  rig.msgs.outgoing_count = 1;
  RedrawMessages(rig.env);
  EXPECT_EQ(rig.screen.Row(21), "");
  // Two entries are left, so the block now starts at 25 - 1 - 2 = 22 and moves down a row.
  EXPECT_EQ(rig.screen.Row(22), "To W1ABC    :first");
  // VIEW mode shows the outgoing entries only.
  rig.screen.display = "VIEW";
  RedrawMessages(rig.env);
  // The incoming entry is not counted either: 25 - 1 - 1 = 23.
  EXPECT_EQ(rig.screen.Row(23), "To W1ABC    :first");
}

TEST(BulletinsPage, GroupsSendersAndClearsTheMark) {
  MessageRig rig;
  StoreBulletin(rig.msgs, "W3BBB", "BLN1", "BLN1     :one");
  StoreBulletin(rig.msgs, "W3BBB", "BLN2", "BLN2     :two");
  StoreBulletin(rig.msgs, "K1AAA", "BLN1", "BLN1     :three");
  ShowBulletinsPage(rig.env);
  EXPECT_EQ(rig.screen.display, "BLTNS");
  EXPECT_EQ(rig.screen.Row(2).substr(2, 32), " BULLETINS OF GENERAL INTEREST  ");
  EXPECT_EQ(rig.screen.Row(2).substr(51), " alt-E to ERASE Bltns");
  EXPECT_EQ(rig.screen.Row(5), "K1AAA> BLN1 :three");
  // Row 6 stays blank because the sender changes; the two bulletins of W3BBB follow each other
  // without a gap.
  EXPECT_EQ(rig.screen.Row(7), "W3BBB> BLN1 :one");
  EXPECT_EQ(rig.screen.Row(8), "W3BBB> BLN2 :two");
  EXPECT_FALSE(rig.msgs.bulletins_changed);
  EraseAllBulletins(rig.env);
  EXPECT_EQ(rig.msgs.bulletin_count, 0);
  // Erasing also clears the rows on the screen, with no further call to show the page.
  EXPECT_EQ(rig.screen.Row(5), "");
}

TEST(MailPage, OldestLineFirst) {
  MessageRig rig;
  // The log holds 23 lines, so notes 24 and 25 overwrite 1 and 2. The page starts behind the
  // newest line, at note 3, and wraps round to end with note 25.
  for (int i = 1; i <= 25; ++i) {
    LogTraffic(rig.env, "W1ABC", "K9XYZ", "K9XYZ    :note " + std::to_string(i));
  }
  ShowMailPage(rig.env);
  EXPECT_EQ(rig.screen.Row(1), "W1ABC>K9XYZ:note 3");
  EXPECT_EQ(rig.screen.Row(23), "W1ABC>K9XYZ:note 25");
  EXPECT_EQ(rig.screen.warnings.back(),
            "          READING THE MAIL ...  (KOVA processing continues)");
}

}  // namespace
}  // namespace station
