// The keys the spine itself knows: Q (quit), F7 (25/43 rows), F10 (plain text mode), TAB (the
// device and status lines again) and Alt-S (the SETUP menu with its SAVE and POSrate entries).
// The full key dispatcher takes keys first (StationHooks::dispatch_key) and may call these.
#pragma once

#include <string>

#include "platform/app/platform.h"
#include "station/core/screen/screen.h"
#include "station/core/spine/hooks.h"

namespace station {

class CoreKeys {
 public:
  CoreKeys(platform::Platform& platform, StationState& state, Screen& screen, StationHooks& hooks);

  // Acts on a key the dispatcher did not take; false when it is none of these keys.
  bool Dispatch(const std::string& key);

  void Quit();
  void ToggleRows();
  void TextModeKey();
  void SetupMenu();
  // A redraw asked for earlier (F7, a resumed error) is done before the next key acts.
  void RedrawIfRequested();

 private:
  platform::Platform& platform_;
  StationState& state_;
  Screen& screen_;
  StationHooks& hooks_;
};

}  // namespace station
