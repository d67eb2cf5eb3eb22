// Stand-ins for capabilities that are not built yet. Each says so on the status row the first
// time it is asked for ("Weather station input is not built yet") instead of doing nothing in
// silence, so an operator who configured the device knows why nothing happens.
#pragma once

#include <set>
#include <string>

#include "station/core/links/command_links.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/maps/map_links.h"

namespace station {

// Shows "<entry> is not built yet" once per entry and run.
class NotBuiltNotice {
 public:
  explicit NotBuiltNotice(Screen& screen) : screen_(screen) {}
  void Show(const std::string& entry);
  bool Shown(const std::string& entry) const { return shown_.count(entry) != 0; }

 private:
  Screen& screen_;
  std::set<std::string> shown_;
};

class NotBuiltGps final : public GpsReader {
 public:
  explicit NotBuiltGps(NotBuiltNotice& notice) : notice_(notice) {}
  NmeaResult ParseNmea(const std::string&, const std::string&) override;
  void SatelliteViewLine(const std::string&) override;
  void SatelliteViewPoll() override;
  void StreetOutput() override;

 private:
  NotBuiltNotice& notice_;
};

class NotBuiltWeather final : public WeatherReader {
 public:
  explicit NotBuiltWeather(NotBuiltNotice& notice) : notice_(notice) {}
  void ReadWeather() override;
  void WeatherFollowUp() override {}  // the reading already said it

 private:
  NotBuiltNotice& notice_;
};

class NotBuiltDf final : public DfReader {
 public:
  explicit NotBuiltDf(NotBuiltNotice& notice) : notice_(notice) {}
  void ReadDf() override;
  void DfBearingFromDsr() override;

 private:
  NotBuiltNotice& notice_;
};

class NotBuiltBackup final : public BackupStore {
 public:
  explicit NotBuiltBackup(NotBuiltNotice& notice) : notice_(notice) {}
  void LoadBackup(const std::string&) override;
  bool SaveOnQuit() override;  // true: the quit goes on

 private:
  NotBuiltNotice& notice_;
};

class NotBuiltOwnPosition final : public OwnPositionSetup {
 public:
  explicit NotBuiltOwnPosition(NotBuiltNotice& notice) : notice_(notice) {}
  void RebuildOwnPositionLists() override;
  void PlaceCursor() override;

 private:
  NotBuiltNotice& notice_;
};

// Mouse commands: a pressed button says they are not built; the pointer alone does nothing.
class NotBuiltMouse final : public MouseKeys {
 public:
  explicit NotBuiltMouse(NotBuiltNotice& notice) : notice_(notice) {}
  std::string MouseToKey(const platform::MouseState& mouse) override;

 private:
  NotBuiltNotice& notice_;
};

class NotBuiltPlots final : public PlotsMenu {
 public:
  explicit NotBuiltPlots(NotBuiltNotice& notice) : notice_(notice) {}
  void ShowPlotsMenu() override;

 private:
  NotBuiltNotice& notice_;
};

// The list pages: each page says it is not built; the page keys go on to the map.
class NotBuiltListPages final : public ListPages {
 public:
  explicit NotBuiltListPages(NotBuiltNotice& notice) : notice_(notice) {}
  void ShowPage(char letter) override;
  bool PageKey(int) override { return false; }
  void RefreshLine(std::string_view, int, std::string_view) override {}  // no page is shown

 private:
  NotBuiltNotice& notice_;
};

// The cursor commands. Nothing is hooked, so D shows its page and Insert does nothing.
class NotBuiltCursor final : public CursorCommands {
 public:
  explicit NotBuiltCursor(NotBuiltNotice& notice) : notice_(notice) {}
  void RedrawCursorIfDue() override {}  // there is no cursor to redraw
  void MoveCursor(int, int) override;
  void CursorToCentre() override;
  void Enter() override;
  void StepStation(char) override;
  void GoToTracked() override;
  void FitAllStations() override;
  bool MoveHookedStation() override;
  bool DeleteHookedStation() override { return false; }
  void FindStation() override;
  void CursorFollowsPointer(double, double) override {}  // the pointer alone is no command
  void LeftMap() override {}                             // nothing is hooked
  void ShowStation(int) override;
  void CentreOnStation(int) override;

 private:
  NotBuiltNotice& notice_;
};

class NotBuiltBorders final : public BorderDisplay {
 public:
  explicit NotBuiltBorders(NotBuiltNotice& notice) : notice_(notice) {}
  void HalveBorderMapSize() override;
  void DoubleBorderMapSize() override;

 private:
  NotBuiltNotice& notice_;
};

class NotBuiltSelectedOutput final : public SelectedStationOutput {
 public:
  explicit NotBuiltSelectedOutput(NotBuiltNotice& notice) : notice_(notice) {}
  void SendSelectedStationNmea(int index) override;

 private:
  NotBuiltNotice& notice_;
};

class NotBuiltObjectEditor final : public ObjectEditor {
 public:
  explicit NotBuiltObjectEditor(NotBuiltNotice& notice) : notice_(notice) {}
  void AddObject() override;
  void EnterOwnPosition() override;

 private:
  NotBuiltNotice& notice_;
};

class NotBuiltDfInputs final : public DfInputs {
 public:
  explicit NotBuiltDfInputs(NotBuiltNotice& notice) : notice_(notice) {}
  void EnterDfBearing() override;
  void EnterPowerHeightGain() override;
  void EnterOwnHeading() override;

 private:
  NotBuiltNotice& notice_;
};

class NotBuiltQuerySender final : public QuerySender {
 public:
  explicit NotBuiltQuerySender(NotBuiltNotice& notice) : notice_(notice) {}
  void AskRadiusQuery() override;

 private:
  NotBuiltNotice& notice_;
};

// The maps cannot go on (no map list, no maps at all). The maps have shown why; the station
// runs on without a map, so that a new station can still reach SETUP to save its answers, the
// TNC terminal and the rest of the keys, as it always has.
class RunOnWithoutMaps final : public ProgramEnd {
 public:
  void EndProgram(const std::string&) override {}
};

}  // namespace station
