// The editor on the headless platform: keys in, the map, the files and the screen out.
#include "editor/ui/editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "editor/sim/sim_tablet.h"
#include "editor/ui/mouse_pointer.h"
#include "platform/app/headless_platform.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

const char kMap[] =
    " 40 ,\r\n 78 ,\r\n 100 ,Pixels per degree\r\n 39 ,LAT of CENTER\r\n 77 ,LON of CENTER\r\n"
    " 64 ,Map range from center\r\n 1 ,Reserved\r\nTest map\r\n"
    "0,0\r\n 4 ,Road\r\n100,100\r\n110,100\r\n120,110\r\n"
    "0,0\r\n 11 ,Water\r\n140,120\r\n150,130\r\n"
    " 0,-1\r\n0,Labels follow\r\nTOWN,39.1,77.1,64\r\n";

std::string Header(const std::string& scale, const std::string& centre_lat,
                   const std::string& centre_lon) {
  return " 40 ,\r\n 78 ,\r\n" + scale + " ,\r\n" + centre_lat + " ,\r\n" + centre_lon +
         " ,\r\n 64 ,\r\n 1 ,\r\nT\r\n";
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("graver_test_" + std::to_string(std::random_device{}()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "MAPS");
    Write("MAPS/T.MAP", kMap);
    platform::HeadlessConfig config;
    config.dir = dir_;
    config.real_fonts = false;
    p_ = platform::MakeHeadlessPlatform(config);
    screen_ = std::make_unique<Screen>(*p_->graphics, *p_->text, *p_->keyboard, *p_->clock,
                                       *p_->sound, [] {});
    editor_ = std::make_unique<Editor>(*screen_, *p_->files);
    screen_->SetMode();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // Feeds keys to the main loop's dispatch until they run out; false when the editor ended.
  bool Keys(const std::vector<std::string>& keys) {
    for (const auto& k : keys) p_->Keys().Push(k);
    try {
      for (;;) {
        const std::string key = p_->keyboard->ReadKey();
        if (key.empty()) {
          p_->clock->Idle();  // a scripted wait: the clock runs on
          continue;
        }
        if (!editor_->Dispatch(key)) return false;
      }
    } catch (const platform::EndOfScript&) {
    }
    return true;
  }
  // The same with each text typed key by key.
  bool Typed(const std::vector<std::string>& texts) {
    for (const auto& t : texts) p_->Keys().PushText(t);
    return Keys({});
  }
  std::string Row(int row) { return p_->text->RowText(row); }

  fs::path dir_;
  std::unique_ptr<platform::HeadlessPlatform> p_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<Editor> editor_;
};

const std::string kEnter(1, 13);
const std::string kUndo(1, kUndoKey);

TEST_F(EditorTest, NamesTypedAtThePrompt) {
  EXPECT_EQ(editor_->MapFileName("DC"), "MAPS\\DC.MAP");
  EXPECT_EQ(editor_->MapFileName("DC.MAP"), "MAPS\\DC.MAP");
  EXPECT_EQ(editor_->MapFileName("A:DC"), "A:DC.MAP");
  EXPECT_EQ(editor_->MapFileName("MAPS/DC.MAP"), "MAPS/DC.MAP");
  EXPECT_EQ(editor_->MapFileName("..\\X"), "..\\X.MAP");  // the dot at 1 is no extension
}

TEST_F(EditorTest, APromptTakesFortyCharactersHoweverLongItsQuestion) {
  // The question leaves 19 columns; a 40-character answer scrolls and comes back whole, and
  // typing past the longest answer adds nothing.
  const std::string question(60, 'Q');
  const std::string name = "MAPS\\" + std::string(31, 'A') + ".MAP";  // 40 characters
  p_->Keys().PushText(name + kEnter);
  EXPECT_EQ(screen_->Prompt(question), name);
  p_->Keys().PushText(std::string(45, 'B') + kEnter);
  EXPECT_EQ(screen_->Prompt(question), std::string(kLongestAnswer, 'B'));
}

TEST_F(EditorTest, QuitAsksToSaveExactlyWhenThereAreUnsavedChanges) {
  ASSERT_TRUE(editor_->Load("T"));
  EXPECT_EQ(editor_->GetSession().Position().record, 2);
  EXPECT_TRUE(Keys({"E", "D"}));  // delete a point
  EXPECT_EQ(editor_->GetSession().ModificationCount(), 1);
  EXPECT_TRUE(Keys({kUndo}));
  EXPECT_EQ(editor_->GetSession().ModificationCount(), 0);
  EXPECT_FALSE(Keys({"Q", "Y"}));  // nothing to save: no second question

  ASSERT_TRUE(editor_->Load("T"));
  EXPECT_FALSE(Keys({"E", "D", "Q", "Y", "N"}));  // quit without saving
  EXPECT_EQ(Read("MAPS/T.MAP"), kMap);
}

TEST_F(EditorTest, TheSaveQuestionShowsTheCount) {
  ASSERT_TRUE(editor_->Load("T"));
  EXPECT_TRUE(Keys({"E", "D", "E", "D", "Q", "Y"}));  // the keys end at the save question
  EXPECT_NE(Row(kMessageRow).find("**** MAP HAS BEEN MODIFIED 2 TIMES BUT NOT SAVED!!!"),
            std::string::npos)
      << Row(kMessageRow);
}

TEST_F(EditorTest, LoadingAnotherMapAsksFirst) {
  ASSERT_TRUE(editor_->Load("T"));
  // Saved under the same name before the map prompt; Q there ends the editor.
  EXPECT_FALSE(Keys({"E", "D", "F", "L", "Y", kEnter, "Q", kEnter}));
  EXPECT_EQ(editor_->GetSession().ModificationCount(), 0);
  EXPECT_NE(Read("MAPS/T.MAP"), kMap);
  EXPECT_EQ(mapfile::ReadMap(Read("MAPS/T.MAP")).map.records.size(), 7u);
}

TEST_F(EditorTest, AFailedSaveKeepsTheChangesUnsaved) {
  ASSERT_TRUE(editor_->Load("T"));
  Keys({"E", "D"});
  fs::create_directories(dir_ / "MAPS" / "BLOCKED.MAP");  // a folder where the file would go
  p_->Keys().Push(" ");                                   // dismisses the failure message
  EXPECT_FALSE(editor_->Save("BLOCKED.MAP"));
  EXPECT_EQ(editor_->GetSession().ModificationCount(), 1);
  EXPECT_TRUE(editor_->Save(""));
  EXPECT_EQ(editor_->GetSession().ModificationCount(), 0);
  const mapfile::MapReadResult back = mapfile::ReadMap(Read("MAPS/T.MAP"));
  EXPECT_EQ(back.map, editor_->GetSession().Map().Data());
}

// A map read only as far as it goes holds less than its file: the first save over the file
// keeps the original in BAKS, says so at the save prompt, and refuses when it cannot keep it.
TEST_F(EditorTest, AMendedMapKeepsItsOriginalBeforeTheFirstSaveOverIt) {
  std::string damaged(kMap);
  damaged.insert(damaged.find("120,110"), "garbage\r\n");  // everything after it is lost
  Write("MAPS/DAMAGED.MAP", damaged);
  Write("MAPS/WHOLE.MAP", kMap);

  // Without a BAKS folder the original cannot be kept: the save is refused, the file stays.
  p_->Keys().Push(" ");  // dismisses the load's message
  ASSERT_TRUE(editor_->Load("DAMAGED"));
  EXPECT_GT(editor_->GetSession().Map().Data().records.size(), 2u);
  p_->Keys().Push(" ");
  EXPECT_FALSE(editor_->Save(""));
  EXPECT_EQ(Read("MAPS/DAMAGED.MAP"), damaged);

  fs::create_directories(dir_ / "BAKS");
  EXPECT_TRUE(Keys({"F", "S"}));  // the keys end at the save prompt
  EXPECT_NE(Row(kPromptRow).find("original kept as BAKS\\DAMAGED.MAP"), std::string::npos)
      << Row(kPromptRow);
  EXPECT_TRUE(Keys({"F", "S", kEnter}));
  EXPECT_EQ(Read("BAKS/DAMAGED.MAP"), damaged);
  EXPECT_EQ(mapfile::ReadMap(Read("MAPS/DAMAGED.MAP")).map, editor_->GetSession().Map().Data());

  // Later saves write the map only; the prompt no longer speaks of the original.
  EXPECT_TRUE(Keys({"E", "D", "F", "S"}));
  EXPECT_EQ(Row(kPromptRow).find("original kept"), std::string::npos) << Row(kPromptRow);
  EXPECT_TRUE(editor_->Save(""));
  EXPECT_EQ(Read("BAKS/DAMAGED.MAP"), damaged);

  // Another damaged file of that name: the earlier backup stays, the new one takes the next name.
  std::string other(damaged);
  other.replace(other.find("Test map"), 8, "Other ma");
  Write("MAPS/DAMAGED.MAP", other);
  p_->Keys().Push(" ");
  ASSERT_TRUE(editor_->Load("DAMAGED"));
  EXPECT_TRUE(editor_->Save(""));
  EXPECT_EQ(Read("BAKS/DAMAGED.MAP"), damaged);
  EXPECT_EQ(Read("BAKS/DAMAGED.M01"), other);

  // A map read whole is saved without a copy.
  ASSERT_TRUE(editor_->Load("WHOLE"));
  EXPECT_TRUE(Keys({"E", "D"}));
  EXPECT_TRUE(editor_->Save(""));
  EXPECT_FALSE(fs::exists(dir_ / "BAKS" / "WHOLE.MAP"));
}

TEST_F(EditorTest, MapsWithoutAUsableScaleAreRefused) {
  Write("MAPS/ZERO.MAP", Header(" 0", " 39", " 77") + " 0,-1\r\n0,Labels follow\r\n");
  Write("MAPS/CUT.MAP", " 40 ,\r\n 78 ,\r\n");
  for (const char* name : {"ZERO", "CUT"}) {
    p_->Keys().Push(" ");  // the key that dismisses the refusal
    EXPECT_FALSE(editor_->Load(name)) << name;
  }
  p_->Keys().Push(" ");
  EXPECT_FALSE(editor_->Load("MISSING"));
  EXPECT_NE(Row(kMessageRow).find("file-MAPS\\MISSING.MAP-not-found"), std::string::npos);
}

TEST_F(EditorTest, FindNearestNeverLandsOnAHeader) {
  // The cursor starts at the map centre, here the origin: the header (0, 4) is nearer to it
  // than any point.
  Write("MAPS/O.MAP", Header(" 100", " 40", " 78") +
                          "0,0\r\n 4 ,Rd\r\n500,500\r\n510,510\r\n 0,-1\r\n0,Labels follow\r\n");
  ASSERT_TRUE(editor_->Load("O"));
  Keys({kEnter});
  EXPECT_EQ(editor_->GetSession().Position().record, 2);
  EXPECT_TRUE(editor_->GetSession().Map().IsPoint(editor_->GetSession().Position().record));
}

TEST_F(EditorTest, ScreenRowsAfterLoading) {
  ASSERT_TRUE(editor_->Load("T"));
  EXPECT_EQ(Row(1).substr(1, 22), "RNG  64 Miles Decimal ");
  EXPECT_NE(Row(1).find("REDRAW-ON"), std::string::npos);
  EXPECT_NE(Row(1).find("PTS 8 "), std::string::npos) << Row(1);
  EXPECT_EQ(Row(kFeatureRow).substr(0, 20), "Fture# 1 Road       ");
  EXPECT_EQ(Row(kPromptRow).substr(0, 24), "MapPt# 2 vals: 100  100 ");
  Keys({"+", "+", "+"});  // onto the next feature, past its header
  EXPECT_EQ(editor_->GetSession().Position().record, 6);
  EXPECT_EQ(Row(kFeatureRow).substr(0, 14), "Fture# 2 Water");
}

TEST_F(EditorTest, ZoomKeysKeepTheRangeWithinItsLimits) {
  ASSERT_TRUE(editor_->Load("T"));  // map range 64 at 100 dots per degree
  struct Step {
    std::string key;
    double range;
  } steps[] = {
      {platform::ExtendedKey(platform::scan::kPgUp), 128},
      {platform::ExtendedKey(platform::scan::kCtrlPgUp), 1024},
      {platform::ExtendedKey(platform::scan::kCtrlPgUp), 8192},  // cut to 8192
      {platform::ExtendedKey(platform::scan::kPgDn), 4096},
      {platform::ExtendedKey(platform::scan::kCtrlPgDn), 512},
      {platform::ExtendedKey(platform::scan::kCtrlPgDn), 64},
      {platform::ExtendedKey(platform::scan::kCtrlPgDn), 8},
      {platform::ExtendedKey(platform::scan::kPgDn), 4},  // raised to 320 / 100 by doubling
  };
  for (const Step& st : steps) {
    Keys({st.key});
    EXPECT_EQ(editor_->View().display_range, st.range);
  }
  // The zoom recentres on the cursor; End goes back to the map centre.
  Keys(
      {platform::ExtendedKey(platform::scan::kLeft), platform::ExtendedKey(platform::scan::kPgUp)});
  EXPECT_GT(editor_->View().centre_lon, 77);
  Keys({platform::ExtendedKey(platform::scan::kEnd)});
  EXPECT_EQ(editor_->View().centre_lon, 77);
}

TEST_F(EditorTest, SteppingStopsAtTheEndsWithABeep) {
  ASSERT_TRUE(editor_->Load("T"));
  Keys({"-"});
  EXPECT_EQ(editor_->GetSession().Position().record, 2);
  ASSERT_EQ(p_->Tones().size(), 1u);
  EXPECT_EQ(p_->Tones()[0].hz, 1200);
  Keys({"N"});  // first point of the next feature
  EXPECT_EQ(editor_->GetSession().Position().record, 6);
  Keys({"+", "+"});
  EXPECT_EQ(editor_->GetSession().Position().record, 7);  // the last point: N - 1
  EXPECT_EQ(p_->Tones().size(), 2u);
  Keys({"P"});  // last point of the previous feature
  EXPECT_EQ(editor_->GetSession().Position().record, 4);
  Keys({"R"});
  EXPECT_EQ(editor_->GetSession().Position().record, 2);
}

TEST_F(EditorTest, GeneratedMapsLoadWithRedrawOff) {
  std::string generated = kMap;
  generated.replace(generated.find("Test map"), 8, "Map generated from line data");
  Write("MAPS/GEN.MAP", generated);
  ASSERT_TRUE(editor_->Load("GEN"));
  EXPECT_NE(Row(1).find("redrw-off"), std::string::npos);
  EXPECT_FALSE(editor_->Settings().auto_redraw);
}

TEST_F(EditorTest, EditLockLetsOnlyAddDeleteMoveAndUnlockThrough) {
  ASSERT_TRUE(editor_->Load("T"));
  Keys({"E", "L"});
  EXPECT_TRUE(editor_->Settings().edit_lock);
  EXPECT_EQ(p_->framebuffer.Get(0, 0, 0), 15);  // the white frame
  Keys({"F", "K", "N"});                        // no menu, no kill, no stepping
  EXPECT_EQ(editor_->GetSession().ModificationCount(), 0);
  EXPECT_EQ(editor_->GetSession().Position().record, 2);
  Keys({"D"});
  EXPECT_EQ(editor_->GetSession().Map().RecordCount(), 7);
  Keys({"L"});
  EXPECT_FALSE(editor_->Settings().edit_lock);
  EXPECT_EQ(p_->framebuffer.Get(0, 0, 0), 0);
}

TEST_F(EditorTest, LabelCommandsSelectTheLabelAtTheCursor) {
  ASSERT_TRUE(editor_->Load("T"));
  Keys({"L", "A", "N", "E", "W", kEnter, kEnter});  // at the cursor, shown from the display range
  ASSERT_EQ(editor_->GetSession().Map().LabelCount(), 2);
  EXPECT_EQ(editor_->GetSession().Map().LabelAt(2), (Label{"NEW", 39, 77, 64}));
  Keys({"L", "N", "8", kEnter});
  EXPECT_EQ(editor_->GetSession().Map().LabelAt(2).range_miles, 8);
  Keys({"L", "K"});
  EXPECT_EQ(editor_->GetSession().Map().LabelCount(), 1);
  const std::size_t tones = p_->Tones().size();
  Keys({"L", "K"});  // no label at the cursor any more: a beep
  EXPECT_EQ(editor_->GetSession().Map().LabelCount(), 1);
  EXPECT_EQ(p_->Tones().size(), tones + 1);
}

TEST_F(EditorTest, CompressionIsRefusedForPointsOutOfRange) {
  ASSERT_TRUE(editor_->Load("T"));
  Keys({platform::ExtendedKey(platform::scan::kShiftF1 + 2)});
  EXPECT_NE(Row(1).find("COMPRSSED"), std::string::npos);
  ASSERT_TRUE(editor_->Save("PACKED"));
  EXPECT_NE(Read("MAPS/PACKED.map").find("\r\nCompressed\r\n"), std::string::npos);

  Write("MAPS/WIDE.MAP", Header(" 100", " 39", " 77") +
                             "0,0\r\n 4 ,Rd\r\n3000,5\r\n6,6\r\n 0,-1\r\n0,Labels follow\r\n");
  ASSERT_TRUE(editor_->Load("WIDE"));
  Keys({platform::ExtendedKey(platform::scan::kShiftF1 + 2)});
  EXPECT_NE(Row(kMessageRow).find("POINTS OUT OF RANGE.  CANNOT COMPRESS"), std::string::npos);
  EXPECT_FALSE(editor_->GetSession().Map().Compressed());
}

// A tablet on COM1 that plays the clicks a test gives it, on the headless clock.
class TabletPorts : public platform::SerialPorts {
 public:
  TabletPorts(platform::Clock& clock, std::string clicks) : clock_(clock), clicks_(clicks) {}
  std::unique_ptr<platform::SerialPort> Open(std::string_view, const platform::SerialSettings& s,
                                             std::string& error) override {
    settings = s;
    return std::make_unique<SimTabletPort>("COM1:", ParseTabletFile(clicks_, error), clock_);
  }
  platform::SerialSettings settings;

 private:
  platform::Clock& clock_;
  std::string clicks_;
};

// FILES-O through to the calibration: COM1, 8 bits, the test page left at once, pen or puck,
// the upper point 40 N 78 W and the lower 39 N 77 W, the closing page.
std::vector<std::string> SetupKeys(const char* buttons) {
  return {"F", "O", "\r", "\r", "\r", " ", buttons, "\r", "40\r", "78\r", "39\r", "77\r", " "};
}

// The readings of the two reference points, a second apart; 02000,02000 is then 39.5 N 77.5 W,
// dots 50,50 on the test map.
constexpr char kCalibration[] = "1 01000,03000,AP0\n1 03000,01000,AP0\n";

void PushAll(platform::ScriptedKeyboard& keys, const std::vector<std::string>& texts) {
  for (const std::string& t : texts) keys.PushText(t);
}

void Wait(platform::ScriptedKeyboard& keys, double seconds) {
  platform::ScriptStep step;
  step.kind = platform::ScriptStep::Kind::kWait;
  step.seconds = seconds;
  keys.PushStep(step);
}

TEST_F(EditorTest, HotKeysBeginFeaturesAtTheNextDigitizerPoint) {
  TabletPorts ports(*p_->clock, std::string(kCalibration) + "2 02000,02000,AP0\n");
  editor_->SetSerialPorts(&ports);
  ASSERT_TRUE(editor_->Load("T"));
  const std::string f7 = platform::ExtendedKey(platform::scan::kF1 + 6);
  Keys({f7});  // no digitizer yet: nothing
  EXPECT_EQ(editor_->GetSession().Map().NameCount(), 3);
  PushAll(p_->Keys(), SetupKeys("4"));
  p_->Keys().Push(f7);
  Wait(p_->Keys(), 3);
  Keys({});
  EXPECT_TRUE(editor_->DigitizerOpen());
  EXPECT_EQ(ports.settings.baud, 9600);
  EXPECT_EQ(ports.settings.data_bits, 8);
  const EditorMap& m = editor_->GetSession().Map();
  ASSERT_EQ(m.NameCount(), 4);
  EXPECT_EQ(m.Name(3), "St");
  EXPECT_EQ(m.At(m.HeaderOf(3)).y, 7);
  EXPECT_EQ(m.At(m.HeaderOf(3) + 1), (Record{50, 50}));
  EXPECT_EQ(m.CheckInvariants(), "");
}

TEST_F(EditorTest, DigitizerClicksInTheMainLoopAddMoveAndBeginByButton) {
  // After the calibration: button 0 adds at 50,50; button 3 moves only; button 1 begins a red
  // road whose first point is the next click; F1 makes the click after it only move.
  TabletPorts ports(*p_->clock, std::string(kCalibration) +
                                    "2 02000,02000,AP0\n"
                                    "1 02100,02000,AP3\n"
                                    "1 02000,02100,AP1\n"
                                    "1 02200,02200,AP1\n"
                                    "3 02300,02300,AP0\n");
  editor_->SetSerialPorts(&ports);
  ASSERT_TRUE(editor_->Load("T"));
  PushAll(p_->Keys(), SetupKeys("4"));
  Wait(p_->Keys(), 6);
  p_->Keys().Push(platform::ExtendedKey(platform::scan::kF1));
  Wait(p_->Keys(), 4);
  PushAll(p_->Keys(), {"QYN"});
  editor_->MainLoop();
  const EditorMap& m = editor_->GetSession().Map();
  EXPECT_EQ(m.CheckInvariants(), "");
  // The added point follows the first point of the road (the current record after loading).
  EXPECT_EQ(m.At(3), (Record{50, 50}));
  ASSERT_EQ(m.NameCount(), 4);
  EXPECT_EQ(m.Name(3), "Red Rd");
  EXPECT_EQ(m.At(m.HeaderOf(3)).y, 4);
  EXPECT_EQ(m.At(m.HeaderOf(3) + 1), (Record{60, 40}));  // 02200,02200 is 39.6 N 77.4 W
  EXPECT_TRUE(m.At(m.HeaderOf(3) + 2).IsMarker());       // the F1 click added nothing
}

TEST_F(EditorTest, ADigitizerCalibratedOnOneLineStaysClosed) {
  TabletPorts ports(*p_->clock, "1 01000,03000,AP0\n1 01000,01000,AP0\n");
  editor_->SetSerialPorts(&ports);
  ASSERT_TRUE(editor_->Load("T"));
  std::vector<std::string> keys = SetupKeys("1");
  keys.back() = "\r";  // the error handler's Enter to resume
  PushAll(p_->Keys(), keys);
  Keys({});
  EXPECT_FALSE(editor_->DigitizerOpen());
  Keys({"E", "B"});
  EXPECT_NE(Row(kMessageRow).find("This command ONLY used in DIGITIZER mode"), std::string::npos);
}

TEST(MousePointerTest, MovesAddOnceWhileHeldAndEnterRepeats) {
  class FakeMouse : public platform::Mouse {
   public:
    bool Reset() override { return true; }
    platform::MouseState Read() override { return state; }
    void SetPosition(int x, int y) override { state.x = x, state.y = y; }
    platform::MouseState state;
  } mouse;
  MousePointer pointer(mouse);
  mouse.state = {100, 100, 0};
  EXPECT_FALSE(pointer.Poll());  // the first reading only sets where the mouse is
  mouse.state = {120, 90, 0};
  auto e = pointer.Poll();
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->moved);
  EXPECT_EQ(e->position.x, 120);
  mouse.state.buttons = 2;  // right: add
  e = pointer.Poll();
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->add);
  EXPECT_FALSE(pointer.Poll());  // held on the same spot: no second point
  mouse.state.x = 130;
  e = pointer.Poll();
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->moved && e->add);
  mouse.state.buttons = 1;  // left: Enter, on every pass
  EXPECT_TRUE(pointer.Poll()->enter);
  EXPECT_TRUE(pointer.Poll()->enter);
}

TEST_F(EditorTest, APointerMovesTheCursorAndAddsPoints) {
  class OneShot : public PointerDevice {
   public:
    std::optional<PointerEvent> Poll() override {
      if (done_) return std::nullopt;
      done_ = true;
      return PointerEvent{true, {300, 160}, false, true};
    }
    bool done_ = false;
  } pointer;
  ASSERT_TRUE(editor_->Load("T"));
  editor_->SetPointer(&pointer);
  p_->Keys().PushText("QYN");
  editor_->MainLoop();  // the pointer's add comes before the keys
  const EditorMap& m = editor_->GetSession().Map();
  EXPECT_EQ(m.RecordCount(), 9);
  EXPECT_EQ(m.At(3), editor_->View().DotsAt({300, 160}));
}

TEST_F(EditorTest, StartUpWithANewMapDrawnAndSaved) {
  // The about screen's key, the map prompt (a missing map is asked for again), a new map at
  // 39 N 77 W, 400 dots per degree, the instruction page's key; then a feature of two points.
  for (const char* text :
       {" ", "NOPE\r", "NEW\r", "39\r", "77,30\r", "400\r", " ", "EN", "Main St\r", "7\r"})
    p_->Keys().PushText(text);
  p_->Keys().Push(platform::ExtendedKey(platform::scan::kRight));
  for (const char* text : {"EA", "FS", "FIRST\r", "QY"}) p_->Keys().PushText(text);
  editor_->Run();
  const std::string saved = Read("MAPS/FIRST.map");
  const mapfile::MapReadResult back = mapfile::ReadMap(saved);
  ASSERT_TRUE(back.Ok()) << back.error << saved;
  EXPECT_EQ(back.map.header.OriginLat(), 39);
  EXPECT_EQ(back.map.header.OriginLon(), 77.5);
  EXPECT_EQ(back.map.header.DotsPerDegree(), 400);
  EXPECT_EQ(back.map.header.title, "NEW Map made by GRAVER...");
  EXPECT_EQ(back.map.names, (std::vector<std::string>{"MAIN ST", "Labels follow"}));
  ASSERT_EQ(back.map.records.size(), 4u);
  EXPECT_EQ(back.map.records[1], (Record{756, 500}));  // the cursor starts at the map centre
  EXPECT_EQ(back.map.records[2].y, 500);
  EXPECT_GT(back.map.records[2].x, 756);  // one step right: further east, a larger X
}

TEST_F(EditorTest, TasksTrimJoinAndConversionThroughTheMenus) {
  ASSERT_TRUE(editor_->Load("T"));
  Keys({"4", platform::ExtendedKey(platform::scan::kHome)});  // the view away from the centre
  ASSERT_NE(editor_->View().centre_lon, 77);
  Typed({"TTN\r"});  // not "Y": nothing trimmed, but the view is on the centre again
  EXPECT_EQ(editor_->View().centre_lat, 39);
  EXPECT_EQ(editor_->View().centre_lon, 77);
  EXPECT_EQ(editor_->GetSession().ModificationCount(), 0);
  Keys({"T", "J"});  // nothing continues anything: no join, no change
  EXPECT_NE(Row(kPromptRow).find("Lines joined: "), std::string::npos);
  EXPECT_EQ(editor_->GetSession().ModificationCount(), 0);
  Typed({"CO200\r\r\r\r"});  // twice as fine, the same origin
  const EditorMap& m = editor_->GetSession().Map();
  EXPECT_EQ(m.At(2), (Record{200, 200}));
  EXPECT_EQ(m.DotsPerDegree(), 200);
  EXPECT_EQ(editor_->GetSession().ModificationCount(), 1);
  EXPECT_EQ(m.CheckInvariants(), "");
}

TEST_F(EditorTest, ImportBringsInAnotherMapAndRefusesACompressedOne) {
  Write("MAPS/OTHER.MAP", Header(" 100", " 39", " 77") +
                              "0,0\r\n 12 ,Pike\r\n90,90\r\n95,99\r\n"
                              " 0,-1\r\n0,Labels follow\r\nHAMLET,39.05,77.05,16\r\n");
  ASSERT_TRUE(editor_->Load("T"));
  Typed({"TIOTHER\r\r"});
  const EditorMap& m = editor_->GetSession().Map();
  ASSERT_EQ(m.NameCount(), 4);
  EXPECT_EQ(m.Name(3), "Pike");
  EXPECT_EQ(m.At(m.HeaderOf(3) + 1), (Record{90, 90}));
  EXPECT_EQ(m.LabelCount(), 2);
  EXPECT_EQ(editor_->GetSession().ModificationCount(), 1);
  EXPECT_EQ(m.CheckInvariants(), "");

  std::string compressed = Read("MAPS/OTHER.MAP");
  compressed.replace(compressed.find("T\r\n"), 3, "Compressed\r\n");
  Write("MAPS/PACKED.MAP", compressed);
  Typed({"TOPACKED\r\r"});
  EXPECT_NE(Row(kMessageRow).find("OOPS, Cannot use a map in COMPRESSED format!"),
            std::string::npos);
  EXPECT_EQ(m.NameCount(), 4);
  Typed({"TINOWHERE\r"});
  EXPECT_NE(Row(kMessageRow).find("NOWHERE.MAP-not-found"), std::string::npos);
}

TEST_F(EditorTest, AGpsTrackIsLoadedAndPlottedOnEveryRedraw) {
  fs::create_directories(dir_ / "HSTS");
  std::string line(25, ' ');
  line += "3903.00N 07703.00W rest";
  Write("HSTS/W1AW.HST", line + "\r\n" + line + "\r\nnot a record\r\n");
  ASSERT_TRUE(editor_->Load("T"));
  Typed({"TGHSTS\\W1AW\r"});
  ASSERT_EQ(editor_->GpsTrack().positions.size(), 2u);
  EXPECT_DOUBLE_EQ(editor_->GpsTrack().positions[0].lat, 39.05);
  const ScreenPoint p = editor_->View().OfDegrees(39.05, 77.05);
  auto circle_drawn = [&] {
    for (int dx = -4; dx <= 4; ++dx)
      if (p_->framebuffer.Get(0, static_cast<int>(p.x) + dx, static_cast<int>(p.y)) == 13)
        return true;
    return false;
  };
  EXPECT_TRUE(circle_drawn());
  Keys({" "});  // a full redraw plots it again
  EXPECT_TRUE(circle_drawn());
}

TEST_F(EditorTest, UsgsOverlayHoldsTheScreenAndALoadAsksToSaveFirst) {
  fs::create_directories(dir_ / "USGS");
  Write("USGS/S01_RD.GRF", "   1001 5     2170\r\n390300 0770300    \r\n390400 0770400    \r\n");
  ASSERT_TRUE(editor_->Load("T"));
  Typed({"URD\rUSGS\\S01_\r"});
  EXPECT_TRUE(editor_->UsgsOverlay());
  EXPECT_FALSE(editor_->Settings().auto_redraw);
  EXPECT_EQ(editor_->GetSession().Map().NameCount(), 3);  // an overlay keeps nothing
  Keys({" "});
  EXPECT_FALSE(editor_->UsgsOverlay());

  Keys({"E", "D"});  // a change not saved
  p_->Keys().Push(platform::ExtendedKey(platform::scan::AltLetter('U')));
  Typed({"400\r"});
  EXPECT_NE(Row(kMessageRow).find("MAP HAS BEEN MODIFIED 1 TIMES"), std::string::npos)
      << Row(kMessageRow);
}

TEST(ErrorTableTest, ReactionsByKind) {
  struct Case {
    ErrorKind kind;
    std::string shown;
    AfterError then;
  } cases[] = {
      {ErrorKind::kDeviceIo, "  I/O-error-User-logoff", AfterError::kRetry},
      {ErrorKind::kCommBufferOverflow, "  Comm-buffer-overflow", AfterError::kRetry},
      {ErrorKind::kFileNotFound, "  file-MAPS\\X.MAP-not-found", AfterError::kContinue},
      {ErrorKind::kInputPastEnd, "", AfterError::kContinue},
      {ErrorKind::kPermissionDenied, " WRITE PROTECTED!...", AfterError::kContinue},
      {ErrorKind::kPathNotFound, "Wrong Path!", AfterError::kContinue},
      {ErrorKind::kDiskNotReady, "no disk!", AfterError::kContinue},
      {ErrorKind::kOther, "Error beyond repair. Number = 255", AfterError::kResume},
  };
  for (const Case& c : cases) {
    const ErrorReaction r = ReactionTo(c.kind, "MAPS\\X.MAP");
    EXPECT_EQ(r.shown, c.shown);
    EXPECT_EQ(r.then, c.then);
  }
}

}  // namespace
}  // namespace editor
