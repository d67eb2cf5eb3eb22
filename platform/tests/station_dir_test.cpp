/*
 * Checks how DOS-style file names are mapped onto a directory tree on the host. Names are resolved
 * without regard to case, and reads, atomic writes, appends and listings all go through that
 * mapping. The tests build a small tree with mixed-case names, call the directory object, then
 * look at the disk directly to see what really changed. They rely on a file system that tells
 * upper from lower case.
 */
#include "platform/files/station_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

class StationDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's tree.
    root_ = fs::temp_directory_path() /
            ("kova_station_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left.
    fs::remove_all(root_);
    fs::create_directories(root_ / "SYSTEM");
    fs::create_directories(root_ / "maps");
    Touch(root_ / "SYSTEM" / "InitTAPR.TNC", "tapr");
    Touch(root_ / "SYSTEM" / "RESTORE.TNC", "restore");
    Touch(root_ / "maps" / "dc.map", "map");
    Touch(root_ / "CFIG77d.KOV", "cfg");
  }
  void TearDown() override { fs::remove_all(root_); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line runs. The parent folder must exist; otherwise nothing is written and no error is
  // raised.
  static void Touch(const fs::path& p, const std::string& content) { std::ofstream(p) << content; }

  fs::path root_;
};

TEST_F(StationDirTest, DosNamesResolveInsideTheDirectoryIgnoringCase) {
  StationDir dir(root_);
  struct Case {
    const char* name;
    fs::path expected;
  };
  // A part that exists takes its spelling from the disk; a part that does not keeps the caller's.
  // A drive letter or leading backslash means the top of the station directory, while a leading
  // forward slash is a host path. For example, MAPS\..\SYSTEM\.\restore.tnc enters MAPS, leaves
  // it, enters SYSTEM, skips "." and finds RESTORE.TNC.
  const Case cases[] = {
      {"\\CFIG77d.KOV", root_ / "CFIG77d.KOV"},
      {"cfig77D.kov", root_ / "CFIG77d.KOV"},
      {"C:\\CFIG77D.KOV", root_ / "CFIG77d.KOV"},
      {"SYSTEM\\RESTORE.TNC", root_ / "SYSTEM" / "RESTORE.TNC"},
      {"SYSTEM\\initTAPR.tnc", root_ / "SYSTEM" / "InitTAPR.TNC"},
      {"system/inittapr.TNC", root_ / "SYSTEM" / "InitTAPR.TNC"},
      {"MAPS\\DC.MAP", root_ / "maps" / "dc.map"},
      {"MAPS\\NEW.MAP", root_ / "maps" / "NEW.MAP"},  // new files keep the given case
      {"NEWDIR\\Some.Txt", root_ / "NEWDIR" / "Some.Txt"},
      {"..\\X", root_ / "X"},  // ".." at the top stays at the top
      {"..\\..\\etc\\passwd", root_ / "etc" / "passwd"},
      {"MAPS\\..\\SYSTEM\\.\\restore.tnc", root_ / "SYSTEM" / "RESTORE.TNC"},
      {"\\", root_},
      {"/etc/hostname", fs::path("/etc/hostname")},  // the user's absolute path
  };
  for (const Case& c : cases) {
    const auto got = dir.Resolve(c.name);
    // Stops the test before an empty result is dereferenced below.
    ASSERT_TRUE(got) << c.name;
    EXPECT_EQ(*got, c.expected) << c.name;
  }
  EXPECT_FALSE(dir.Resolve(""));
  // The length is given because a plain literal would end at the NUL. System calls would also stop
  // there and open "A" instead.
  EXPECT_FALSE(dir.Resolve(std::string_view("A\0B", 3)));
}

TEST_F(StationDirTest, NamesOfAKindGoToTheirFolderUnlessGivenAPlace) {
  StationDir dir(root_);
  // A bare name or a plain subfolder goes under the kind's folder. A leading backslash or a drive,
  // even without a backslash after it, sets the place itself.
  EXPECT_EQ(*dir.ResolveIn("MAPS", "DC.MAP"), root_ / "maps" / "dc.map");
  // HSTS does not exist in this tree; the path is still worked out, with the case as given.
  EXPECT_EQ(*dir.ResolveIn("HSTS", "TRACK.HST"), root_ / "HSTS" / "TRACK.HST");
  EXPECT_EQ(*dir.ResolveIn("MAPS", "\\CFIG77D.KOV"), root_ / "CFIG77d.KOV");
  EXPECT_EQ(*dir.ResolveIn("MAPS", "C:CFIG77D.KOV"), root_ / "CFIG77d.KOV");
  EXPECT_EQ(*dir.ResolveIn("MAPS", "..\\SYSTEM\\RESTORE.TNC"), root_ / "SYSTEM" / "RESTORE.TNC");
  EXPECT_EQ(*dir.ResolveIn("MAPS", "SUB\\A.MAP"), root_ / "maps" / "SUB" / "A.MAP");
  EXPECT_FALSE(dir.ResolveIn("MAPS", ""));
}

TEST_F(StationDirTest, AtomicWritesReplaceWholeFilesAndAFailedWriteKeepsTheOld) {
  StationDir dir(root_);
  std::string error;
  ASSERT_TRUE(dir.WriteFileAtomic("system\\restore.tnc", "new text\r\n", error)) << error;
  EXPECT_EQ(*dir.ReadFile("SYSTEM\\RESTORE.TNC"), "new text\r\n");
  EXPECT_FALSE(fs::exists(root_ / "SYSTEM" / "restore.tnc"));  // same file, not a second one
  // A write does not create missing parent folders.
  EXPECT_FALSE(dir.WriteFileAtomic("NOSUCHDIR\\X.TXT", "x", error));
  EXPECT_FALSE(error.empty());
  // A folder in the way of the rename: the write fails and the folder stays.
  fs::create_directories(root_ / "BLOCK");
  // The file inside matters: a folder with something in it cannot be replaced by a rename.
  Touch(root_ / "BLOCK" / "inside", "keep");
  EXPECT_FALSE(dir.WriteFileAtomic("BLOCK", "x", error));
  EXPECT_TRUE(fs::exists(root_ / "BLOCK" / "inside"));
  // The failed write has to remove its own temporary file.
  EXPECT_FALSE(fs::exists(root_ / "BLOCK.tmp~"));
  ASSERT_TRUE(dir.AppendFile("LOGS.TXT", "a\n", error));
  ASSERT_TRUE(dir.AppendFile("logs.txt", "b\n", error));
  EXPECT_EQ(*dir.ReadFile("LOGS.TXT"), "a\nb\n");
  EXPECT_FALSE(dir.ReadFile("MAPS\\NONE.MAP"));
  // A folder gives no content, just like a missing file.
  EXPECT_FALSE(dir.ReadFile("MAPS"));
}

TEST_F(StationDirTest, ARewrittenFileKeepsItsPermissions) {
  StationDir dir(root_);
  std::string error;
  ASSERT_TRUE(dir.WriteFileAtomic("PLATFORM.INI", "PASSCODE=1\n", error)) << error;
  // An atomic write puts a new file in place of the old one, so the owner-only mode would be lost
  // unless it is carried over.
  fs::permissions(root_ / "PLATFORM.INI", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(dir.WriteFileAtomic("PLATFORM.INI", "PASSCODE=1\nWINDOW=960x720\n", error)) << error;
  EXPECT_EQ(fs::status(root_ / "PLATFORM.INI").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(StationDirTest, WritesRefuseTheTopFoldersAndPlacesOutsideBeforeCreatingAnything) {
  StationDir dir(root_);
  // A sibling of root_, so nothing in it may change through names given to dir.
  const fs::path outside = root_.parent_path() / (root_.filename().string() + "_outside");
  fs::create_directories(outside);
  Touch(outside / "victim", "keep");
  fs::create_symlink(outside, root_ / "LINK");
  // This link's target exists, unlike the next one's, so both kinds of link to a file are covered.
  fs::create_symlink(outside / "victim", root_ / "DEAD.TXT");
  fs::create_symlink(outside / "gone", root_ / "GONE.TXT");  // a dead link
  // Names that end at the top: "CFIG77d.//.." is what a SAVE extension "//.." made.
  const char* refused[] = {"\\",        "CFIG77d.//..", "CFIG77d.\\..", "..",
                           "C:",        "MAPS",         "SYSTEM\\",     "LINK\\victim",
                           "LINK\\new", "DEAD.TXT",     "GONE.TXT"};
  // Where the temporary file would land if the top folder itself were taken as the target: next to
  // the tree, not in it.
  const fs::path beside = root_.parent_path() / (root_.filename().string() + ".tmp~");
  for (const char* name : refused) {
    std::string error;
    EXPECT_FALSE(dir.WriteFileAtomic(name, "x", error)) << name << " " << error;
    EXPECT_FALSE(error.empty()) << name;
    EXPECT_FALSE(dir.AppendFile(name, "x", error)) << name;
    EXPECT_FALSE(fs::exists(beside)) << name;
  }
  // Reading through the link still works; the refusals concern writing.
  EXPECT_EQ(*dir.ReadFile("LINK\\victim"), "keep");
  EXPECT_FALSE(fs::exists(outside / "new"));
  // Opening a dead link for writing would create its target, so the missing file shows the link
  // was not followed.
  EXPECT_FALSE(fs::exists(outside / "gone"));
  EXPECT_EQ(fs::directory_iterator(outside)->path().filename(), "victim");
  // A link at the temporary name is replaced, never written through.
  fs::create_symlink(outside / "victim", root_ / "NEW.TXT.tmp~");
  std::string error;
  ASSERT_TRUE(dir.WriteFileAtomic("NEW.TXT", "new", error)) << error;
  EXPECT_EQ(*dir.ReadFile("NEW.TXT"), "new");
  EXPECT_EQ(*dir.ReadFile("LINK\\victim"), "keep");
  // Lies beside root_, so TearDown() would not remove it.
  fs::remove_all(outside);
}

TEST_F(StationDirTest, ANewLogAppearsWithItsFirstTextAndStaleTemporariesGo) {
  StationDir dir(root_);
  std::string error;
  ASSERT_TRUE(dir.AppendFile("NEW.LOG", "first\n", error)) << error;
  ASSERT_TRUE(dir.AppendFile("new.log", "second\n", error)) << error;
  EXPECT_EQ(*dir.ReadFile("NEW.LOG"), "first\nsecond\n");
  // The first append creates the log; no temporary name may remain afterwards.
  EXPECT_FALSE(fs::exists(root_ / "NEW.LOG.tmp~"));
  Touch(root_ / "CFIG77d.KOV.tmp~", "half");
  Touch(root_ / "maps" / "dc.map.tmp~", "half");
  Touch(root_ / "maps" / "keep.tmp", "not ours");
  // Counts one at the top and one in maps. "keep.tmp" lacks the closing "~" and stays.
  EXPECT_EQ(dir.RemoveStaleTemporaries(), 2);
  EXPECT_FALSE(fs::exists(root_ / "CFIG77d.KOV.tmp~"));
  EXPECT_FALSE(fs::exists(root_ / "maps" / "dc.map.tmp~"));
  EXPECT_TRUE(fs::exists(root_ / "maps" / "keep.tmp"));
  EXPECT_EQ(*dir.ReadFile("CFIG77d.KOV"), "cfg");
}

TEST_F(StationDirTest, ListingMatchesDosPatterns) {
  StationDir dir(root_);
  Touch(root_ / "maps" / "ohio.MAP", "");
  Touch(root_ / "maps" / "readme", "");
  // A leftover temporary must not show up in a listing, not even for *.* below.
  Touch(root_ / "maps" / "dc.map.tmp~", "");
  EXPECT_EQ(dir.List("MAPS\\*.MAP"), (std::vector<std::string>{"dc.map", "ohio.MAP"}));
  // As in DOS, *.* also matches a name without a dot. Results are sorted and keep their spelling
  // on disk.
  EXPECT_EQ(dir.List("maps\\*.*"), (std::vector<std::string>{"dc.map", "ohio.MAP", "readme"}));
  EXPECT_EQ(dir.List("MAPS\\D?.MAP"), (std::vector<std::string>{"dc.map"}));
  EXPECT_EQ(dir.List("MAPS\\README.*"), (std::vector<std::string>{"readme"}));
  EXPECT_EQ(dir.List("*.KOV"), (std::vector<std::string>{"CFIG77d.KOV"}));
  // A missing folder gives an empty list, not an error.
  EXPECT_TRUE(dir.List("NOWHERE\\*.*").empty());
}

TEST_F(StationDirTest, PrepareMakesTheFoldersAndCopiesDefaultsWithoutOverwriting) {
  // Kept under root_ so that TearDown() removes it with the rest.
  const fs::path share = root_ / "share";
  fs::create_directories(share / "SYSTEM" / "SUB");
  fs::create_directories(share / "README");
  Touch(share / "SYSTEM" / "RESTORE.TNC", "shipped");
  Touch(share / "SYSTEM" / "dxcalls.dat", "dx");
  Touch(share / "SYSTEM" / "SUB" / "deep.txt", "deep");
  Touch(share / "README" / "HELP.TXT", "help");
  const fs::path station = root_ / "station";
  StationDir dir(station);
  // Spelled differently from the shipped SYSTEM/RESTORE.TNC on purpose: an exact-case check would
  // miss both folder and file and add a second copy of each.
  fs::create_directories(station / "system");
  Touch(station / "system" / "restore.tnc", "mine");
  std::string error;
  ASSERT_TRUE(dir.Prepare(share, error)) << error;
  // Apart from README these folders are not in the share, so Prepare() must make them itself.
  for (const char* kind : {"MAPS", "MAPLISTS", "HSTS", "LOGS", "BAKS", "README"}) {
    EXPECT_TRUE(fs::is_directory(station / kind)) << kind;
  }
  EXPECT_FALSE(fs::exists(station / "SYSTEM"));  // the user's "system" is used
  EXPECT_EQ(*dir.ReadFile("SYSTEM\\RESTORE.TNC"), "mine");
  // The folder that already existed still receives the shipped files it lacks.
  EXPECT_EQ(*dir.ReadFile("SYSTEM\\DXCALLS.DAT"), "dx");
  EXPECT_EQ(*dir.ReadFile("SYSTEM\\SUB\\DEEP.TXT"), "deep");
  EXPECT_EQ(*dir.ReadFile("README\\HELP.TXT"), "help");
  ASSERT_TRUE(dir.Prepare(share, error)) << error;  // a second run changes nothing
}

TEST(DosPattern, Wildcards) {
  EXPECT_TRUE(DosPatternMatch("*.MAP", "dc.map"));
  // The pattern has to cover the whole name, so one extra letter is a mismatch.
  EXPECT_FALSE(DosPatternMatch("*.MAP", "dc.mapx"));
  EXPECT_TRUE(DosPatternMatch("MAPLIST.*", "maplist.usa"));
  // A closing ".*" also accepts a name with no extension at all.
  EXPECT_TRUE(DosPatternMatch("MAPLIST.*", "MAPLIST"));
  EXPECT_TRUE(DosPatternMatch("*.*", "noext"));
  EXPECT_TRUE(DosPatternMatch("A?C", "abc"));
  // "?" stands for exactly one character here and cannot be empty.
  EXPECT_FALSE(DosPatternMatch("A?C", "ac"));
  // A lone "*" runs across dots.
  EXPECT_TRUE(DosPatternMatch("*", "anything.at.all"));
}

}  // namespace
}  // namespace platform
