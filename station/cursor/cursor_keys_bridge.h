// The keys of the list pages, the cursor and the object editor, until the key dispatcher
// with the full key table reaches them through its own table: each key is passed straight to
// its interface call.
#pragma once

#include <string>

#include "station/core/links/command_links.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/screen_state.h"

namespace station {

class CursorKeysBridge final : public KeyHandler {
 public:
  CursorKeysBridge(Screen& screen, const ScreenState& screen_state, ListPages& pages,
                   CursorCommands& cursor, ObjectEditor& editor)
      : screen_(screen),
        screen_state_(screen_state),
        pages_(pages),
        cursor_(cursor),
        editor_(editor) {}
  bool HandleKey(const std::string& key) override;

 private:
  bool Extended(int code);
  bool Plain(char c);

  Screen& screen_;
  const ScreenState& screen_state_;
  ListPages& pages_;
  CursorCommands& cursor_;
  ObjectEditor& editor_;
};

}  // namespace station
