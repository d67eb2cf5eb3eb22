// The backup store as the operator meets it: the name questions, saves that fail or die
// half-way, the remembered name, the network file.
#include "station/history/backup_store.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "station/history/tests/history_rig.h"

namespace station {
namespace {

using testing::HistoryRig;

// Entry 0 gets the own status line and the stations start at 1, with the same callsign at the same
// index in both tables. The number keeps three digits for i below 900, so six characters and four
// blanks fill the ten callsign columns. The caller must keep the count within kMaxEntries.
void FillSome(StationState& s, int stations) {
  s.tables.latest[0].Assign("N0DEMO    221830 >own status");
  for (int i = 1; i <= stations; ++i) {
    const std::string call = "W3S" + std::to_string(100 + i);
    s.tables.plist[static_cast<std::size_t>(i)].Assign(call +
                                                       "    221830 @221830z3900.00N/07700.00W>");
    s.tables.latest[static_cast<std::size_t>(i)].Assign(call + "    221830 >status");
  }
  s.tables.p_count = stations;
  s.tables.latest_count = stations;
}

TEST(BackupSave, NameQuestionAnswers) {
  struct Case {
    const char* answer;
    const char* written;  // relative to the station directory, "" for nothing
    bool companions;      // beacon log and history written although logging is off
  };
  const Case cases[] = {
      {"N\r", "", false},
      {"\r", "BAKS/BACKUP.BK", false},
      {"MYSAVE\r", "BAKS/MYSAVE.BK", true},
      {"TRIP.SAV\r", "BAKS/TRIP.SAV", true},
  };
  for (const Case& c : cases) {
    // A new rig, and so a new directory, for each answer: a file left by one case cannot satisfy
    // the next.
    HistoryRig rig;
    FillSome(*rig.state, 3);
    rig.state->tables.all_count = 1;
    rig.state->tables.all[1].Assign("an ALL line");
    rig.history.Add(rig.state->tables.plist[1]);
    rig.platform.keys->Type(c.answer);
    // True for N as well: the result says that no save failed, not that a file was written.
    EXPECT_TRUE(rig.backup.SaveOnQuit()) << c.answer;
    const std::string written = c.written;
    if (!written.empty()) {
      EXPECT_NE(rig.File(written).find("p,W3S101"), std::string::npos) << c.answer;
    }
    // Looks at the whole folder, so after N a backup under any other name would be noticed too.
    EXPECT_EQ(std::filesystem::is_empty(rig.dir / "BAKS"), written.empty()) << c.answer;
    EXPECT_EQ(rig.Exists("LOGS/BL221830.LOG"), c.companions) << c.answer;
    EXPECT_EQ(rig.Exists("HSTS/TK221830.HST"), c.companions) << c.answer;
  }
}

TEST(BackupSave, FailedSaveIsReportedAndTheQuitGoesOn) {
  // Without the folders there is no BAKS to write into, which makes the save fail.
  HistoryRig rig(/*with_folders=*/false);
  FillSome(*rig.state, 2);
  rig.platform.keys->Type("\r");
  EXPECT_FALSE(rig.backup.SaveOnQuit());
  EXPECT_NE(rig.StatusRow().find("NOT SAVED: BAKS\\BACKUP.BK"), std::string::npos)
      << rig.StatusRow();
}

TEST(BackupSave, DefaultNameIsDatedOrTheRemembered) {
  HistoryRig rig;
  FillSome(*rig.state, 2);
  // An empty answer accepts the proposed name, here built from the rig's stamp 221830; the
  // question on quitting proposes BACKUP.BK instead.
  rig.platform.keys->Type("\r");
  ASSERT_TRUE(rig.backup.SaveAsked());
  EXPECT_TRUE(rig.Exists("BAKS/BK221830.BK"));
  std::filesystem::copy_file(rig.dir / "BAKS/BK221830.BK", rig.dir / "BAKS/HF20M.BK");

  // Typed without an extension, but remembered with the .BK that was added.
  rig.platform.keys->Type("HF20M\r");
  rig.backup.ReloadAsked(ReloadMode::kLoad);
  EXPECT_EQ(rig.state->history.remembered_backup_name, "HF20M.BK");
  EXPECT_FALSE(rig.state->settings.fading) << "reloading another file than BACKUP.BK";
  // The file is removed so that finding it again below can only be the work of the new save.
  std::filesystem::remove(rig.dir / "BAKS/HF20M.BK");
  rig.platform.keys->Type("\r");
  ASSERT_TRUE(rig.backup.SaveAsked());
  EXPECT_TRUE(rig.Exists("BAKS/HF20M.BK")) << "the next save's default is the reloaded name";

  rig.platform.keys->Type("B\r");
  rig.backup.ReloadAsked(ReloadMode::kLoad);
  EXPECT_EQ(rig.state->history.remembered_backup_name, "HF20M.BK") << "left unchanged";
}

TEST(BackupReloadAsked, EmptyAnswerChangesNothing) {
  HistoryRig rig;
  FillSome(*rig.state, 4);
  rig.platform.keys->Type("\r");
  rig.backup.ReloadAsked(ReloadMode::kLoad);
  EXPECT_EQ(rig.state->tables.p_count, 4);
  // A load replaces the tables, so the 4 entries still there afterwards show that nothing is
  // cleared before the file has been read.
  EXPECT_FALSE(rig.backup.Reload("BAKS\\MISSING.BK", ReloadMode::kLoad));
  EXPECT_EQ(rig.state->tables.p_count, 4) << "a file that cannot be read leaves the tables";
}

TEST(NetworkFile, MasterSavesAtItsPeriod) {
  for (double lan_mode : {1.0, -1.0}) {
    HistoryRig rig;
    FillSome(*rig.state, 2);
    std::filesystem::create_directory(rig.dir / "NET");
    rig.state->settings.net_path = "\\NET\\";
    rig.state->settings.net_period_s = 60;
    rig.state->settings.lan_mode = lan_mode;
    // The last save is set 30 s back against a period of 60 s, so the first step is too early.
    // Moving the clock on by 31 s makes it 61 s, and the second step is due.
    rig.state->history.network_mark_s = rig.platform.fake_clock->now_s - 30;
    rig.backup.NetworkFileStep();
    EXPECT_FALSE(rig.Exists("NET/KOVA.DAT")) << "the period has not passed";
    rig.platform.fake_clock->now_s += 31;
    rig.backup.NetworkFileStep();
    EXPECT_EQ(rig.Exists("NET/KOVA.DAT"), lan_mode == 1) << lan_mode;
  }
}

// A save killed at any moment leaves the previous backup whole: a child process saves a large
// station over and over and is killed with SIGKILL; whatever is in the file then must be a
// complete backup that reloads every station.
TEST(BackupSave, KilledSaveLeavesTheOldFileWhole) {
  HistoryRig rig;
  // Full tables and long traffic lines make each save take longer, so that a kill is more likely
  // to land in the middle of one.
  FillSome(*rig.state, kMaxEntries);
  for (int i = 1; i <= kTrafficLines; ++i)
    rig.state->messages.traffic[static_cast<std::size_t>(i)].Assign(std::string(79, 'r'));
  ASSERT_TRUE(rig.backup.Save("BAKS\\BACKUP.BK"));
  const std::string whole = rig.File("BAKS/BACKUP.BK");

  for (int round = 0; round < 5; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child must never leave this loop: returning would run the rig's destructor, which
      // deletes the directory the parent is still using.
      for (;;) rig.backup.Save("BAKS\\BACKUP.BK");
    }
    // The wait grows from 20 to 48 ms over the five rounds, to stop the child at different points
    // of a save.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * round));
    // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up its file.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so nothing is still writing when the file is read.
    waitpid(child, &status, 0);
    // The child saves a copy of the same station, so the bytes must match whether the file is the
    // first one or one of the child's finished saves.
    ASSERT_EQ(rig.File("BAKS/BACKUP.BK"), whole) << "round " << round;
  }
  auto fresh = std::make_unique<StationState>();
  // With the same own line the text is reloaded as this station's own backup.
  fresh->tables.latest[0] = rig.state->tables.latest[0];
  ReloadBackupText(whole, ReloadMode::kLoad, {fresh->tables, fresh->messages, fresh->maps.view});
  EXPECT_EQ(fresh->tables.p_count, kMaxEntries);
}

}  // namespace
}  // namespace station
