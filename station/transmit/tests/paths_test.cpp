/*
 * Runs the path code against a rig of fakes: a test sets the operator's answers and the TNC's
 * replies, calls a function, then reads the lines sent, the screen and the settings. Two settings
 * carry the path: unproto_path is the one wanted and last_path_sent the one the TNC was last
 * given, and a change goes out when they differ. The tests of the table itself need no rig and
 * work on a copy of the default paths. Status entry, band changes and the ping are covered at the
 * end.
 */
#include "station/transmit/paths.h"

#include <gtest/gtest.h>

#include "station/transmit/tests/rig.h"

namespace station {
namespace {

using testing::SentLine;
using testing::TransmitRig;

// Returns a fresh copy on each call, so a test may change it freely. Entries 1-9 hold the empty
// mark "*" and 10-12 hold NO, RW and WW; the slot numbers expected below rest on that.
NamedPaths DefaultPaths() {
  return Settings{}.named_paths;
}

TEST(NamedPaths, StoreRules) {
  struct Case {
    const char* name;
    bool all_used;
    std::string answer;
    int slot;
  };
  const Case cases[] = {
      {"same name replaces its entry", false, "RW VIA RELAY,WIDE2-2", 11},
      {"new name goes to the last empty entry", false, "XX VIA WIDE1-1", 9},
      {"all used and no match overwrite entry 12", true, "XX VIA WIDE1-1", 12},
      {"four characters or fewer are not stored", false, "XX V", 0},
  };
  for (const Case& c : cases) {
    NamedPaths paths = DefaultPaths();
    // P1 to P9 leave no "*" in the table and share no name with the answer, so neither of the
    // first two rules can apply and entry 12 has to give way.
    if (c.all_used) {
      for (int i = 1; i <= 9; ++i)
        paths[i] = "P" + std::to_string(i) + " VIA P" + std::to_string(i);
    }
    // The copy shows that entries other than the chosen slot stay as they were. Slot 0 equals no
    // index of the loop, so a refused answer must leave all twelve unchanged.
    const NamedPaths before = paths;
    EXPECT_EQ(StoreNamedPath(paths, c.answer), c.slot) << c.name;
    for (int i = 1; i <= 12; ++i) {
      EXPECT_EQ(paths[i], i == c.slot ? c.answer : before[i]) << c.name << " entry " << i;
    }
  }
  NamedPaths paths = DefaultPaths();
  // 107 characters go in, and the entry is cut to kPathWidth. It lands in entry 9, the last empty
  // one of the defaults.
  StoreNamedPath(paths, "LL VIA " + std::string(100, 'W'));
  EXPECT_EQ(paths[9].size(), kPathWidth);
}

TEST(NamedPaths, LookUpDeleteAndList) {
  NamedPaths paths = DefaultPaths();
  EXPECT_EQ(NamedPathList(paths), " *, *, *, *, *, *, *, *, *, NO, RW, WW");
  EXPECT_EQ(LookUpNamedPath(paths, "RW"), " VIA RELAY,WIDE");
  EXPECT_EQ(LookUpNamedPath(paths, "ww"), " VIA WIDE,WIDE");
  // Nine entries hold "*", but it marks an empty entry and must not be found as a name.
  EXPECT_FALSE(LookUpNamedPath(paths, "*").has_value());
  EXPECT_FALSE(LookUpNamedPath(paths, "ZZ").has_value());
  // A second RW beside the one in entry 11: deleting by name clears both, and the result is the
  // number of entries cleared.
  paths[3] = "RW VIA OTHER";
  EXPECT_EQ(DeleteNamedPath(paths, "RW"), 2);
  EXPECT_EQ(paths[3], "*");
  EXPECT_EQ(paths[11], "*");
}

TEST(PathChoice, ChangeSequenceOnlyWhenThePathDiffers) {
  TransmitRig rig;
  rig.link.last_transmit = rig.clock.t - 2;  // a packet went out 2 s ago
  ChoosePacketPath(rig.env);
  EXPECT_TRUE(rig.link.sent.empty());

  // The first call sent nothing because the rig starts with the wanted path equal to the last one
  // sent. Now they differ, and the change takes three lines: control-C to reach command mode, the
  // UN command, and conv to return to converse mode.
  rig.st.settings.unproto_path = " VIA WIDE2-2";
  ChoosePacketPath(rig.env);
  ASSERT_EQ(rig.link.sent.size(), 3u);
  EXPECT_EQ(rig.link.sent[0].text, "\x03");
  EXPECT_GT(rig.link.sent[0].t, rig.link.last_transmit + 5);  // waited for the TNC
  EXPECT_EQ(rig.link.sent[1].text, "UN KOVA VIA WIDE2-2\r");
  EXPECT_EQ(rig.link.sent[2].text, "conv\r");
  EXPECT_EQ(rig.st.settings.last_path_sent, " VIA WIDE2-2");
  EXPECT_EQ(rig.screen.short_messages.front(), "Pause, changing DIGI ");
  EXPECT_EQ(rig.link.discards, 1);
}

TEST(PathChoice, AlternatePathInItsShareOfPacketsAndBack) {
  TransmitRig rig;
  rig.st.settings.alt_path_name = "WW";
  rig.st.settings.alt_path_percent = 25;
  rig.random.value = 0.8;  // above 1 - 25/100: the alternate path
  ChoosePacketPath(rig.env);
  EXPECT_EQ(rig.st.settings.last_path_sent, " VIA WIDE,WIDE");
  rig.random.value = 0.7;  // the main path again, changed back before the packet
  ChoosePacketPath(rig.env);
  EXPECT_EQ(rig.st.settings.last_path_sent, " VIA RELAY,WIDE");
  EXPECT_EQ(rig.st.settings.unproto_path, " VIA RELAY,WIDE");
  EXPECT_EQ(rig.link.sent[1].text, "UN KOVA VIA WIDE,WIDE\r");
  EXPECT_EQ(rig.link.sent[4].text, "UN KOVA VIA RELAY,WIDE\r");
}

TEST(PathChoice, MessagesUseTheirNamedPath) {
  TransmitRig rig;
  SelectMessagePath(rig.env, "WW ");
  EXPECT_EQ(rig.st.settings.last_path_sent, " VIA WIDE,WIDE");
  // The key is the start of an outgoing message such as "To W1ABC". "To" is not in the table
  // either, so an ordinary message brings the normal path back after WW.
  SelectMessagePath(rig.env, "To ");
  EXPECT_EQ(rig.st.settings.last_path_sent, " VIA RELAY,WIDE");
  SelectMessagePath(rig.env, "QQ ");  // no such path: the normal one
  EXPECT_EQ(rig.st.settings.last_path_sent, " VIA RELAY,WIDE");
}

TEST(ReadPathBack, RepliesOfTheTnc) {
  struct Case {
    const char* name;
    std::vector<std::string> replies;
    std::string path;
    bool answered;
  };
  // The first case begins with an empty reply, so reading must go on past it. An answer without
  // VIA counts as answered and empties the path, while silence returns false and leaves the old
  // path alone.
  const Case cases[] = {
      {"path after the prompt", {"", "cmd:UNPROTO KOVA VIA RELAY,WIDE"}, " VIA RELAY,WIDE", true},
      {"path without prompt", {"UNPROTO KOVA VIA WIDE2-2"}, " VIA WIDE2-2", true},
      {"no path: direct", {"cmd:UNPROTO KOVA"}, "", true},
      {"no answer keeps the path", {}, " VIA OLD,PATH", false},
  };
  for (const Case& c : cases) {
    TransmitRig rig;
    rig.st.settings.unproto_path = " VIA OLD,PATH";
    for (const std::string& r : c.replies) rig.link.replies.push_back(r);
    EXPECT_EQ(ReadPathBack(rig.env), c.answered) << c.name;
    EXPECT_EQ(rig.st.settings.unproto_path, c.path) << c.name;
    EXPECT_EQ(rig.link.sent.front().text, "UN \r") << c.name;
  }
}

TEST(EnterPath, SendsTheNewPathAndReadsItBack) {
  TransmitRig rig;
  rig.screen.answers = {"via wide2-2"};
  // One reply for each "UN " query: the first gives the path shown to the operator as current, the
  // second confirms the path just sent.
  rig.link.replies = {"UNPROTO KOVA VIA RELAY,WIDE", "UNPROTO KOVA VIA WIDE2-2"};
  EnterPath(rig.env);
  std::vector<std::string> writes;
  for (const SentLine& s : rig.link.sent) writes.push_back(s.text);
  EXPECT_EQ(writes, (std::vector<std::string>{"\x03", "UN \r", "UN KOVA VIA WIDE2-2\r", "UN \r",
                                              "conv\r"}));
  EXPECT_EQ(rig.st.settings.unproto_path, " VIA WIDE2-2");
  EXPECT_EQ(rig.screen.warnings[0], " Current digipeater path is VIA RELAY,WIDE");

  TransmitRig none;
  none.screen.answers = {"none"};
  EnterPath(none.env);
  EXPECT_EQ(none.link.sent[2].text, "UN KOVA\r");
}

TEST(PathMenu, AnswersOfTheMenu) {
  // One rig serves all the steps, so their order matters: XX is saved first, then chosen as the
  // alternate path, and deleted at the end.
  TransmitRig rig;
  Settings& set = rig.st.settings;
  rig.screen.answers = {"S", "xx via wide1-1"};
  PathMenu(rig.env);
  EXPECT_EQ(set.named_paths[9], "XX VIA WIDE1-1");
  EXPECT_EQ(rig.screen.display, "DIGipath");
  EXPECT_EQ(rig.screen.Row(12), "XX VIA WIDE1-1");
  EXPECT_EQ(rig.screen.prompts[0],
            "Enter/List/Save/Del/Alt, *, *, *, *, *, *, *, *, *, NO, RW, WW");

  rig.screen.answers = {"A", "xx", "30"};
  PathMenu(rig.env);
  EXPECT_EQ(set.alt_path_name, "XX");
  EXPECT_EQ(set.alt_path_percent, 30);
  rig.screen.answers = {"A", "", ""};  // empty name clears it, empty percentage keeps it
  PathMenu(rig.env);
  EXPECT_EQ(set.alt_path_name, "");
  EXPECT_EQ(set.alt_path_percent, 30);

  // An answer that is a path name rather than a menu letter switches to that path at once, so the
  // wanted and the last sent path change together.
  rig.screen.answers = {"WW"};
  PathMenu(rig.env);
  EXPECT_EQ(set.unproto_path, " VIA WIDE,WIDE");
  EXPECT_EQ(set.last_path_sent, " VIA WIDE,WIDE");

  rig.screen.answers = {"QQ"};
  PathMenu(rig.env);
  EXPECT_EQ(rig.screen.notices.back(),
            "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.");

  rig.screen.answers = {"D", "xx"};
  PathMenu(rig.env);
  EXPECT_EQ(set.named_paths[9], "*");
}

TEST(EnterStatus, NewTextRestartsTheStatusDecay) {
  TransmitRig rig;
  // The clock stamps are moved on from the 221000 in the record, so a rewritten status shows
  // 221015. The answer NONE must leave the old stamps and text.
  rig.st.transmit.stamps = {"221015", "221015 ", "221015/"};
  rig.st.settings.status_interval_s = 2400;
  rig.screen.answers = {"NONE"};
  EnterStatus(rig.env);
  EXPECT_EQ(rig.st.tables.latest[0].Trimmed(), "N0CALL    221000 @221000/KOVA 7.7e on line.");

  rig.screen.answers = {"On the air at the fair " + std::string(60, '!')};
  EnterStatus(rig.env);
  const common::Record80& status = rig.st.tables.latest[0];
  EXPECT_EQ(status.Mid(1, 25), "N0CALL    221015 @221015/");
  // The answer has 23 + 60 = 83 characters, but columns 26-80 of the record hold only 55.
  EXPECT_EQ(status.From(26), common::Left("On the air at the fair " + std::string(60, '!'), 55));
  EXPECT_EQ(rig.st.settings.status_interval_s, 8);
  EXPECT_EQ(rig.st.transmit.status_due_s, rig.clock.t);
  EXPECT_EQ(rig.st.tables.all_count, 1);

  rig.st.settings.inputs_locked = true;
  rig.screen.answers = {"locked out"};
  EnterStatus(rig.env);
  // The reference still points at entry 0, so this reads the record after the locked call and
  // finds the earlier text.
  EXPECT_EQ(status.Mid(26, 6), "On the");
}

TEST(Bands, PathRulesOnBandChanges) {
  TransmitRig rig;
  Settings& set = rig.st.settings;
  // Going to HF drops the two-step path, and leaving HF sets RELAY alone rather than restoring
  // what was there. A lone WIDE survives the change to HF.
  set.unproto_path = " VIA RELAY,WIDE";
  ChooseBand(rig.env, true);
  EXPECT_TRUE(set.hf);
  EXPECT_EQ(set.unproto_path, "");
  ChooseBand(rig.env, false);
  EXPECT_EQ(set.unproto_path, " VIA RELAY");
  set.unproto_path = " VIA WIDE";
  ChooseBand(rig.env, true);
  EXPECT_EQ(set.unproto_path, " VIA WIDE");
  EXPECT_EQ(rig.link.inits, 3);
}

TEST(Ping, TestPacketCarriesTheLastPathSent) {
  TransmitRig rig;
  SendPing(rig.env);
  EXPECT_EQ(rig.link.Packets(), std::vector<std::string>{"Ping! (test pkt VIA RELAY,WIDE)"});
}

}  // namespace
}  // namespace station
