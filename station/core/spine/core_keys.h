// The keys the spine itself knows: Q (quit), F7 (25/43 rows), F10 (plain text mode), TAB (the
// device and status lines again) and Alt-S (the SETUP menu with its SAVE, POSrate and Formats
// entries). The key table's handlers take keys first (SpineTables::keys); these act on a key none
// took.
#pragma once

#include <string>

#include "platform/app/platform.h"
#include "station/core/screen/screen.h"
#include "station/core/spine/spine_links.h"

namespace station {

class CoreKeys {
 public:
  CoreKeys(platform::Platform& platform, SpineState state, Screen& screen, SpineLinks& links);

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
  SpineState state_;
  Screen& screen_;
  SpineLinks& links_;
};

}  // namespace station
