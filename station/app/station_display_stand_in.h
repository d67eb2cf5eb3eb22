// Until the map cursor is wired here, the parts that move it (the weather alarm, key N) reach
// this stand-in, which says so instead of doing nothing in silence.
#pragma once

#include "station/core/links/command_links.h"
#include "station/core/spine/not_built.h"

namespace station::app {

class StationDisplayStandIn final : public CursorCommands {
 public:
  explicit StationDisplayStandIn(NotBuiltNotice& notice) : notice_(notice) {}
  void RedrawCursorIfDue() override {}
  void MoveCursor(int, int) override { notice_.Show("The map cursor"); }
  void CursorToCentre() override { notice_.Show("The map cursor"); }
  void Enter() override { notice_.Show("The station options"); }
  void StepStation(char) override { notice_.Show("Stepping through the stations"); }
  void GoToTracked() override { notice_.Show("Going to the tracked station"); }
  void FitAllStations() override { notice_.Show("Fitting all stations"); }
  bool MoveHookedStation() override { return false; }
  bool DeleteHookedStation() override { return false; }
  void FindStation() override { notice_.Show("Find"); }
  void CursorFollowsPointer(double, double) override {}
  void LeftMap() override {}
  void ShowStation(int) override { notice_.Show("The station display"); }
  void CentreOnStation(int) override { notice_.Show("Centring on a station"); }

 private:
  NotBuiltNotice& notice_;
};

}  // namespace station::app
