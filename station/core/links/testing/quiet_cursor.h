// A cursor that does nothing, for tests of the parts that call the cursor commands: a test
// derives from it and overrides only what it watches.
#pragma once

#include "station/core/links/command_links.h"

namespace station::testing {

class QuietCursor : public CursorCommands {
 public:
  void RedrawCursorIfDue() override {}
  void MoveCursor(int, int) override {}
  void CursorToCentre() override {}
  void Enter() override {}
  void StepStation(char) override {}
  void GoToTracked() override {}
  void FitAllStations() override {}
  bool MoveHookedStation() override { return false; }
  bool DeleteHookedStation() override { return false; }
  void FindStation() override {}
  void CursorFollowsPointer(double, double) override {}
  void LeftMap() override {}
  void ShowStation(int) override {}
  void CentreOnStation(int) override {}
};

}  // namespace station::testing
