// The map list, the choice of a map for the view, the four-slot cache and the loading of map
// files, including the faults the loader guards against.
#include <gtest/gtest.h>

#include <limits>

#include "station/maps/tests/maps_fixture.h"

namespace station {
namespace {

using testing::MapsFixture;

// Entries count from 1, so the first one given lands in entries[1] and entries[0] keeps its
// default. last_index is then both the number of entries and the index of the last one, as
// ChooseEntry expects.
MapList ListOf(std::initializer_list<MapListEntry> entries) {
  MapList list;
  int i = 0;
  for (const MapListEntry& e : entries) list.entries[static_cast<std::size_t>(++i)] = e;
  list.last_index = i;
  return list;
}

MapListEntry Entry(const char* name, double lat, double lon, double range) {
  return {MapName(name), lat, lon, range};
}

MapView View(double lat, double lon, double range) {
  MapView v;
  v.centre_latitude = lat;
  v.centre_longitude = lon;
  v.range = range;
  return v;
}

// The 64 view fits in entries 1 to 4. FAR.MAP is last in the list but lies elsewhere, so entry 4
// wins and entry 3, the choice it replaced, becomes the alternate. At 512 both 120 maps are too
// small, which leaves USA.MAP chosen and WORLD.MAP as the alternate.
TEST(ChooseEntry, LastContainingEntryWinsAndTheOneItReplacedIsTheAlternate) {
  const MapList list = ListOf({Entry("WORLD.MAP", 15, 0, 16384), Entry("USA.MAP", 38, 96, 1200),
                               Entry("A.MAP", 39, 77, 120), Entry("B.MAP", 39, 77, 120),
                               Entry("FAR.MAP", 10, 10, 30)});
  // 7 is no index in this list, so a 7 left afterwards proves that ChooseEntry did not write the
  // alternate.
  int alternate = 7;
  EXPECT_EQ(ChooseEntry(list, View(39, 77, 64), alternate), 4);
  EXPECT_EQ(alternate, 3);  // two equal maps: the later one wins, the earlier is the alternate
  alternate = 7;
  EXPECT_EQ(ChooseEntry(list, View(39, 77, 512), alternate), 2);
  EXPECT_EQ(alternate, 1);
  alternate = 7;
  // The containment tests are strict, and nothing contains this view: entry 1, alternate kept.
  EXPECT_EQ(ChooseEntry(ListOf({Entry("A.MAP", 0, 0, 100)}), View(0, 0, 100), alternate), 1);
  EXPECT_EQ(alternate, 7);
}

TEST(PickSlot, FillsInTurnThenEvictsTheLeastUsedButNeverTheLockedSlot) {
  MapCache cache;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(PickSlotToFill(cache), i);
    // The caller moves next_slot on; the pick alone does not count as a fill. After the fourth
    // pass next_slot is 4, past the last slot, and from there the use counts decide.
    cache.next_slot = i + 1;
  }
  // All use counts equal: slot 0 goes, every count restarts at 1.
  for (auto& s : cache.slots) s.use_count = 5;
  // Equal counts are settled in favour of the lowest slot number.
  EXPECT_EQ(PickSlotToFill(cache), 0);
  for (const auto& s : cache.slots) EXPECT_EQ(s.use_count, 1);
  // The next new map goes to slot 1 whatever its count.
  cache.next_slot = 1;
  EXPECT_EQ(PickSlotToFill(cache), 1);

  cache.next_slot = 4;
  cache.slots[0].use_count = 0;
  cache.slots[1].use_count = 3;
  cache.slots[2].use_count = 2;
  cache.slots[3].use_count = 9;
  // Slot 0 has the lowest count but is locked, so the choice is among counts 3, 2 and 9, and slot
  // 2 goes.
  cache.locked_slot = 0;
  EXPECT_EQ(PickSlotToFill(cache), 2);
  // The turn of the locked slot passes to the next one.
  cache.next_slot = 0;
  EXPECT_EQ(PickSlotToFill(cache), 1);
  cache.locked_slot = 3;
  cache.next_slot = 3;
  // The locked slot is the last one, so its turn has no following slot to pass to. The test only
  // asks that the lock holds, not which other slot is picked.
  EXPECT_NE(PickSlotToFill(cache), 3);
}

// Records and labels both count from 1. A record with X 0 is a marker that opens a feature and
// carries the colour in Y, which is why the vertical aspect must be applied to points only:
// scaling the marker would turn colour 12 into 7.
TEST(FillSlot, DecodesRecordsScalesYAndStopsAtTheStationLimit) {
  MapSlot slot;
  // Compressed: "!!!" is X 96, Y 54.
  const std::string compressed =
      " 39 ,\r\n 77 ,\r\n 100 ,\r\n 0 ,\r\n 0 ,\r\n 0 ,\r\n 1 ,\r\nCompressed\r\n 0,0\r\n 12 ,Big "
      "Rd\r\n!!!\r\n 0,-1\r\n0,Labels follow\r\nHOME,38.5,76.5,16\r\n";
  EXPECT_EQ(FillSlot(slot, compressed, 0.5714286), "");
  ASSERT_EQ(slot.point_count, 3);
  EXPECT_EQ(slot.x[1], 0);
  EXPECT_EQ(slot.y[1], 12);  // a marker keeps its colour unscaled
  EXPECT_EQ(slot.x[2], 96);
  EXPECT_EQ(slot.y[2], 31);  // 54 x 4/7, rounded
  EXPECT_EQ(slot.points_per_degree, 100);
  ASSERT_EQ(slot.label_count, 1);
  // Label text is held padded with blanks to 12 characters, so a comparison has to include the
  // padding.
  EXPECT_EQ(slot.labels[1].text.View(), "HOME        ");
  EXPECT_FLOAT_EQ(static_cast<float>(slot.labels[1].min_map_size), 16);

  std::vector<mapfile::Record> many;
  // X runs from 1 to 500 and never reaches 0, because a record with X 0 would be taken for a
  // marker instead of a point.
  for (int i = 0; i < 3500; ++i) many.push_back({static_cast<std::int16_t>(1 + i % 500), 5});
  std::string big = MapsFixture::MapBytes(39, 77, 100, {{11, many}});
  // The points do not all fit in a slot. The slot is filled to its limit and the problem text says
  // so, instead of the file being refused outright.
  EXPECT_NE(FillSlot(slot, big, 1), "");
  EXPECT_EQ(slot.point_count, kSlotPoints);
}

// The blanks that pad a list name are dropped before the folder is put in front. A name with a
// drive colon or a backslash already says where the file is and is used as it stands.
TEST(MapFileName, MapsFolderUnlessTheNameSaysWhere) {
  EXPECT_EQ(MapFileName("DC.MAP      "), "MAPS\\DC.MAP");
  EXPECT_EQ(MapFileName("C:DC.MAP"), "C:DC.MAP");
  EXPECT_EQ(MapFileName("\\OTHER\\DC.MAP"), "\\OTHER\\DC.MAP");
  EXPECT_EQ(MapFileName("..\\DC.MAP"), "..\\DC.MAP");
}

class MapListRead : public MapsFixture {};

// The starred line is skipped without taking an index, so DC.MAP becomes entry 2. The range of 100
// is rounded down to a power of two, 64. The 17 characters after the "<" are the SSID symbols, and
// they must reach both the settings and the tables.
TEST_F(MapListRead, DefaultViewInactiveEntriesAndTheSsidLine) {
  WriteFile("MAPLISTS/MAPLIST.USA",
            ListBytes(" 39.5 ,Latitude of the view  DEFAULT", " 77 ,Lon", " 100 ,Range",
                      {"USA.MAP,38,96,1200,all", "*OLD.MAP,1,2,3,gone", "DC.MAP,39,77,30,dc"},
                      " 0 ,!KOVA1<abcdefghijklmnopq"));
  maps_->ReadMapList();
  const MapState& m = state_.maps;
  EXPECT_EQ(m.list.default_latitude, 39.5);
  EXPECT_EQ(m.list.default_range, 64);
  EXPECT_TRUE(m.list.default_centre);
  EXPECT_EQ(m.list.last_index, 2);
  EXPECT_EQ(m.list.entries[2].name.View(), "DC.MAP      ");
  EXPECT_EQ(state_.settings.ssid_symbols, "abcdefghijklmnopq");
  EXPECT_EQ(state_.tables.ssid_symbols, "abcdefghijklmnopq") << "the SSID symbols of the list";
  // The first read gives the view; saved view 1 is the default view.
  EXPECT_EQ(m.view.centre_latitude, 39.5);
  EXPECT_EQ(m.view.range, 64);
  EXPECT_EQ(m.saved_views[1].range, 64);
  EXPECT_FALSE(m.cache.first_load);
}

// A centre already set before the first read takes precedence over the list's view. The list's
// default still goes into saved view 1, and the hint about HOME is not shown because this is the
// first read.
TEST_F(MapListRead, AViewFromTheConfigurationIsKept) {
  WriteFile("MAPLISTS/MAPLIST.USA", ListBytes(" 39 ,a", " 77 ,b", " 64 ,c", {"A.MAP,1,1,1"}));
  state_.maps.view.centre_latitude = 40.75;
  state_.maps.view.centre_longitude = 74;
  state_.maps.view.range = 24;
  maps_->ReadMapList();
  EXPECT_EQ(state_.maps.view.centre_latitude, 40.75);
  EXPECT_EQ(state_.maps.view.range, 16);  // rounded down to a power of two
  EXPECT_EQ(state_.maps.saved_views[1].latitude, 39);
  EXPECT_EQ(platform_.text->RowText(25).find("Hit HOME"), std::string::npos);
}

TEST_F(MapListRead, RangeOfZeroNegativeOrNoNumberKeepsTheStartUpRange) {
  for (const char* range : {" 0 ,Range", "-8 ,Range", "X ,Range", " 1E999 ,Range"}) {
    // Each pass needs fresh state: the list's view is taken only on a first read, and the 512 must
    // be set again after the reset. " 1E999" is well formed but too large for a double, so it
    // counts as no usable range.
    state_.maps = MapState{};
    state_.maps.view.range = 512;
    WriteFile("MAPLISTS/MAPLIST.USA", ListBytes(" 39 ,a", " 77 ,b", range, {"A.MAP,39,77,30,a"}));
    maps_->ReadMapList();
    EXPECT_EQ(state_.maps.view.range, 512) << range;
    EXPECT_EQ(state_.maps.list.default_range, 512) << range;
  }
}

TEST_F(MapListRead, ReReadingStartsFromACleanList) {
  WriteFile("MAPLISTS/MAPLIST.USA",
            ListBytes(" 39 ,a", " 77 ,b", " 64 ,c", {"A.MAP,1,1,1", "B.MAP,2,2,2", "C.MAP,3,3,3"}));
  maps_->ReadMapList();
  WriteFile("MAPLISTS/MAPLIST.DC", ListBytes(" 38 ,a", " 76 ,b", " 16 ,c", {"D.MAP,4,4,4"}));
  // The extension as typed, without padding.
  platform_.keys->Type("dc\r");
  // The keys are queued beforehand because the prompt reads them during this call. The typed "dc"
  // is turned into capitals for the file name.
  maps_->ChangeListExtension();
  EXPECT_EQ(state_.settings.map_list_name, "MAPLIST.DC");
  // The first list had three entries and this one has one. Entries left over from the old list
  // would still take part in the choice of a map, so they must be blank with range 0.
  EXPECT_EQ(state_.maps.list.last_index, 1);
  EXPECT_TRUE(state_.maps.list.entries[2].name.IsBlank());
  EXPECT_EQ(state_.maps.list.entries[2].range, 0);
  // Not the first read: the view stays and the bottom row says how to take the new default.
  EXPECT_EQ(state_.maps.view.centre_latitude, 39);
  EXPECT_NE(platform_.text->RowText(25).find("Hit HOME to redraw map"), std::string::npos);
}

// Four characters are too long for an extension, so the list name stays as it was.
TEST_F(MapListRead, LongOrEmptyExtensionKeepsTheName) {
  WriteFile("MAPLISTS/MAPLIST.USA", ListBytes(" 39 ,a", " 77 ,b", " 64 ,c", {"A.MAP,1,1,1"}));
  platform_.keys->Type("ABCD\r");
  maps_->ChangeListExtension();
  EXPECT_EQ(state_.settings.map_list_name, "MAPLIST.USA");
}

TEST_F(MapListRead, ADamagedListIsNamedWithItsLineAndWhatIsWrong) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* shown;
  };
  const Case cases[] = {
      {"cut in the head", " 39 ,a\r\n 77 ,b\r\n",
       "MAPLISTS\\MAPLIST.USA line 3: Map list ends inside"},
      {"no begin line", " 39 ,a\r\n 77 ,b\r\n 64 ,c\r\n 0 ,d\r\nA.MAP,1,1,1\r\n",
       "MAPLISTS\\MAPLIST.USA line 6: Map list has no \"* BEGIN *\" line"},
      {"garbage", std::string("\x01\0\xff", 3), "MAPLISTS\\MAPLIST.USA line 2"},
  };
  for (const Case& c : cases) {
    state_.maps = MapState{};
    state_.maps.view.centre_latitude = 39;
    WriteFile("MAPLISTS/MAPLIST.USA", c.bytes);
    maps_->ReadMapList();
    EXPECT_NE(platform_.text->RowText(25).find(c.shown), std::string::npos)
        << c.name << ": " << platform_.text->RowText(25);
  }
  // A whole list says nothing.
  WriteFile("MAPLISTS/MAPLIST.USA", ListBytes(" 39 ,a", " 77 ,b", " 64 ,c", {"A.MAP,1,1,1"}));
  // The bottom row may still hold the notice of the last damaged case, which would make the next
  // check fail.
  platform_.text->ClearText();
  maps_->ReadMapList();
  EXPECT_EQ(platform_.text->RowText(25).find("MAPLIST.USA line"), std::string::npos);
}

TEST_F(MapListRead, ADamagedMapIsDrawnAsFarAsItGoesAndNamedWithItsLine) {
  const std::string whole = MapBytes(39.5, 77.5, 100, {{11, {{10, 10}, {60, 60}}}}, {});
  struct Case {
    const char* name;
    std::string bytes;
    const char* shown;
  };
  const Case cases[] = {
      {"cut short", whole.substr(0, whole.find("60,60")),
       "MAPS\\CUT.MAP Map file ends before its end marker at line 11"},
      {"garbage point", whole.substr(0, whole.find("60,60")) + "x,y\r\n",
       "MAPS\\CUT.MAP Map file ends before its end marker at line 12"},
  };
  for (const Case& c : cases) {
    // The new state also empties the map cache. Without that, the second case would find CUT.MAP
    // in memory and its changed file would not be read.
    state_.maps = MapState{};
    MapSlot probe;
    EXPECT_NE(FillSlot(probe, c.bytes, 1), "") << c.name;
    WriteFile("MAPS/CUT.MAP", c.bytes);
    WriteFile("MAPLISTS/MAPLIST.USA",
              ListBytes(" 39 ,a", " 77 ,b", " 8 ,c", {"CUT.MAP,39,77,30,"}));
    maps_->ReadMapList();
    // Clearing after the list is read ensures that the notice found on row 25 comes from loading
    // and drawing the map.
    platform_.text->ClearText();
    maps_->ChooseAndShowMap();
    EXPECT_NE(platform_.text->RowText(25).find(c.shown), std::string::npos)
        << c.name << ": " << platform_.text->RowText(25);
  }
}

TEST_F(MapListRead, MissingListWithAViewResetsTheNameWithoutOneEndsTheProgram) {
  state_.settings.map_list_name = "MAPLIST.XYZ";
  state_.maps.view.centre_latitude = 39;
  maps_->ReadMapList();
  EXPECT_EQ(state_.settings.map_list_name, "MAPLIST.USA");
  EXPECT_TRUE(ended_.empty());
  state_.settings.map_list_name = "MAPLIST.XYZ";
  state_.maps.view.centre_latitude = 0;
  // A longitude that is not exactly zero does not make this a view: with latitude 0 and longitude
  // 0.2 there is still nothing to show without the list, so the program ends.
  state_.maps.view.centre_longitude = 0.2;
  maps_->ReadMapList();
  EXPECT_EQ(ended_, "Can't run without MAPLIST.XYZ file!");
}

class MapLoading : public MapsFixture {
 protected:
  void SetUp() override {
    MapsFixture::SetUp();
    // Five maps around one place, each containing the view at range 8, the later ones smaller.
    std::vector<std::string> entries{"WORLD.MAP,39,77,16384,w"};
    // Map Mi becomes list entry i + 1, since WORLD.MAP is entry 1. Each map has 100 points per
    // degree and one label with its own name.
    for (int i = 1; i <= 5; ++i) {
      const std::string name = "M" + std::to_string(i) + ".MAP";
      WriteFile("MAPS/" + name, MapBytes(39.5, 77.5, 100, {{11, {{10, 10}, {60, 60}}}},
                                         {{"M" + std::to_string(i), 39, 77, 64}}));
      entries.push_back(name + ",39," + std::to_string(77 + i * 0.01) + ",30,");
    }
    WriteFile("MAPS/WORLD.MAP", MapBytes(90, 180, 5, {{11, {{10, 10}, {20, 20}}}}));
    WriteFile("MAPLISTS/MAPLIST.USA", ListBytes(" 39 ,a", " 77 ,b", " 8 ,c", entries));
    // Only the list is read here. The cache stays empty, so a test can still rewrite or remove map
    // files before the first draw.
    maps_->ReadMapList();
  }
  // Shows the view with only entry `i` (and the world) active.
  void ShowOnly(int i) {
    // An entry with range 0 cannot contain a view, so it is out of the choice. For i = 2 only
    // entry 3 keeps its 30, and WORLD.MAP remains as entry 1 for when nothing else fits.
    for (int k = 2; k <= 6; ++k)
      state_.maps.list.entries[static_cast<std::size_t>(k)].range = k == i + 1 ? 30 : 0;
    maps_->ChooseAndShowMap();
  }
  std::string SlotName(int slot) const {
    return std::string(state_.maps.cache.slots[static_cast<std::size_t>(slot)].name.Trimmed());
  }
};

TEST_F(MapLoading, FifthMapEvictsTheLeastUsedAndTheNextFillsTheFollowingSlot) {
  for (int i = 1; i <= 4; ++i) ShowOnly(i);
  EXPECT_EQ(SlotName(0), "M1.MAP");
  EXPECT_EQ(SlotName(3), "M4.MAP");
  ShowOnly(2);  // found in memory, drawn again: slot 1 is used most
  EXPECT_EQ(state_.maps.cache.current_slot, 1);
  // All four slots have been filled, so the use counts decide. Slot 0 goes because it comes before
  // slots 2 and 3, which were drawn as often.
  ShowOnly(5);
  EXPECT_EQ(SlotName(0), "M5.MAP");
  EXPECT_EQ(state_.maps.cache.next_slot, 1);
  // M1.MAP was evicted and has to be read again. It takes slot 1 although that was the most used
  // slot, because after an eviction the slots are again filled in turn.
  ShowOnly(1);
  EXPECT_EQ(SlotName(1), "M1.MAP");
}

TEST_F(MapLoading, TheLockedSlotIsNeverEvicted) {
  for (int i = 1; i <= 4; ++i) ShowOnly(i);
  maps_->ToggleLock();
  EXPECT_EQ(state_.maps.cache.locked_slot, 3);
  for (auto& s : state_.maps.cache.slots) s.use_count = 5;
  // This makes the locked slot the obvious one to evict, so only the lock can protect it.
  state_.maps.cache.slots[3].use_count = 0;
  // A locked map is drawn whatever the view chooses, and loading around it spares its slot.
  ShowOnly(5);
  EXPECT_EQ(state_.maps.cache.current_slot, 3);
  EXPECT_EQ(SlotName(3), "M4.MAP");
  // Slot 0 is the first of the equal counts of 5. Had M5.MAP been loaded while the lock was on,
  // the turn would already have moved on to slot 1.
  EXPECT_EQ(PickSlotToFill(state_.maps.cache), 0);
  maps_->ToggleLock();
  EXPECT_EQ(state_.maps.cache.locked_slot, -1);
  ShowOnly(5);
  EXPECT_EQ(SlotName(state_.maps.cache.current_slot), "M5.MAP");
}

TEST_F(MapLoading, AFileThatCannotBeReadLeavesThePreviousSlotDrawn) {
  ShowOnly(1);
  // M2.MAP becomes a folder: it exists but cannot be read as a file.
  std::filesystem::remove(dir_ / "MAPS" / "M2.MAP");
  std::filesystem::create_directories(dir_ / "MAPS" / "M2.MAP");
  ShowOnly(2);
  EXPECT_EQ(state_.maps.cache.current_slot, 0);
  EXPECT_EQ(SlotName(0), "M1.MAP");
  // A failed read must leave the slot without a name. Otherwise the next choice of M2.MAP would be
  // found in memory and drawn with no points.
  EXPECT_TRUE(state_.maps.cache.slots[1].name.IsBlank());
  EXPECT_EQ(state_.maps.cache.slots[1].point_count, 0);
}

TEST_F(MapLoading, AFileCutShortIsCommittedWholeUnderItsOwnName) {
  ShowOnly(1);
  ShowOnly(2);
  // This origin and scale differ from those of the other maps, so the 50 checked below can only
  // have come from this file. Unlike a file that cannot be read, one that is cut short is kept as
  // far as it goes.
  std::string cut = MapBytes(38, 76, 50, {{6, {{1, 1}, {2, 2}, {3, 3}}}});
  cut.resize(cut.find("2,2"));
  WriteFile("MAPS/M3.MAP", cut);
  ShowOnly(3);
  const MapSlot& s = state_.maps.cache.slots[2];
  EXPECT_EQ(SlotName(2), "M3.MAP");
  EXPECT_EQ(s.points_per_degree, 50);
  EXPECT_EQ(s.point_count, 2);  // the marker and the one point read
  EXPECT_EQ(s.label_count, 0);
  EXPECT_EQ(SlotName(0), "M1.MAP");
  EXPECT_EQ(state_.maps.cache.slots[0].points_per_degree, 100);
}

TEST_F(MapLoading, AMissingFileReportsItAndShowsSlotZero) {
  ShowOnly(1);
  ShowOnly(2);
  std::filesystem::remove(dir_ / "MAPS" / "M3.MAP");
  const double before_s = platform_.fake_clock->now_s;
  ShowOnly(3);
  // Slot 1 was on the screen before, so this shows that a missing file falls back to slot 0 and
  // not to the map last drawn, as an unreadable file does.
  EXPECT_EQ(state_.maps.cache.current_slot, 0);
  // The report stays on the screen for a second before the map is drawn again.
  EXPECT_GE(platform_.fake_clock->now_s - before_s, 1);
  EXPECT_EQ(platform_.fake_sound->tones.front().hz, 800);  // alert 3
}

// With WORLD.MAP gone too and the cache still empty, there is no slot 0 to fall back on, so the
// program ends.
TEST_F(MapLoading, NoMapEverLoadedEndsTheProgram) {
  for (int i = 1; i <= 5; ++i)
    std::filesystem::remove(dir_ / "MAPS" / ("M" + std::to_string(i) + ".MAP"));
  std::filesystem::remove(dir_ / "MAPS" / "WORLD.MAP");
  ShowOnly(1);
  EXPECT_EQ(ended_, "Can't find MAPS!  Did you use PKUNZIP -d when you installed KOVA???");
}

TEST_F(MapLoading, AltShowsTheMapTheChoiceReplacedAndOverlayDrawsItOverTheShownOne) {
  // M1 and M2 both contain the view: M2 is chosen, M1 is the alternate.
  for (int k = 2; k <= 6; ++k)
    state_.maps.list.entries[static_cast<std::size_t>(k)].range = k <= 3 ? 30 : 0;
  // The two maps use different colours and lines at different heights, so counting pixels of 13
  // and 10 tells which map is on the screen and neither line can hide the other.
  WriteFile("MAPS/M1.MAP", MapBytes(39.5, 77.5, 100, {{13, {{10, 45}, {90, 45}}}}));
  WriteFile("MAPS/M2.MAP", MapBytes(39.5, 77.5, 100, {{10, {{10, 55}, {90, 55}}}}));
  state_.screen.second_page = false;
  maps_->ChooseAndShowMap();
  EXPECT_EQ(SlotName(state_.maps.cache.current_slot), "M2.MAP");
  EXPECT_EQ(CountPixels(13), 0);
  maps_->AltMap();
  EXPECT_EQ(SlotName(state_.maps.cache.current_slot), "M1.MAP");
  EXPECT_GT(CountPixels(13), 0);
  EXPECT_EQ(CountPixels(10), 0);
  // AltMap made M2.MAP the alternate in turn, so the overlay draws that one on top of M1.MAP. The
  // redraw kind must then return to normal, or the next full redraw would still be treated as an
  // overlay.
  maps_->OverlayMap();
  EXPECT_EQ(SlotName(state_.maps.cache.current_slot), "M2.MAP");
  EXPECT_GT(CountPixels(13), 0);  // not cleared first
  EXPECT_GT(CountPixels(10), 0);
  EXPECT_EQ(state_.maps.redraw_kind, RedrawKind::kNormal);
}

// The distributions are recognised by the .TXT files in the maps folder, and several names share
// one row.
TEST_F(MapLoading, WhichListsTheMapDistributions) {
  WriteFile("MAPS/MDSTATE.TXT", "maps of Maryland");
  WriteFile("MAPS/VA.TXT", "maps of Virginia");
  maps_->WhichMaps();
  EXPECT_NE(platform_.text->RowText(2).find("MAP DISTRO's LOADED:"), std::string::npos);
  EXPECT_NE(platform_.text->RowText(5).find("MDSTATE.TXT"), std::string::npos);
  EXPECT_NE(platform_.text->RowText(5).find("VA.TXT"), std::string::npos);
}

// The slot has 100 points per degree, below the 2400 needed for the finest ranges, so 0.05 is
// raised to 1/8 and not to 1/32. A range that is not a number fails every comparison with the
// bounds, so it needs its own case and becomes 8192.
TEST_F(MapLoading, RangeClampUsesTheSlotsScale) {
  state_.maps.view.range = 0.05;
  ShowOnly(1);
  EXPECT_EQ(state_.maps.view.range, 0.125);
  EXPECT_EQ(state_.maps.view.map_size, 0.125);
  state_.maps.view.range = std::numeric_limits<double>::quiet_NaN();
  ShowOnly(1);
  EXPECT_EQ(state_.maps.view.range, 8192);
}

}  // namespace
}  // namespace station
