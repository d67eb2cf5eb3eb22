// Alt-T in the key table: the TLM page, drawn on a cleared screen in its frame (the title boxed
// in yellow, the table in magenta); and the page drawn again over itself when a telemetry line
// arrives while it is shown.
#pragma once

#include <string>

#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/screen_state.h"
#include "station/decode/decode_links.h"
#include "station/messages/messages_state.h"
#include "station/tables/tables_data.h"

namespace station {

class TelemetryKey final : public KeyHandler, public TelemetryPageRefresh {
 public:
  TelemetryKey(Screen& screen, ScreenState& screen_state, const Tables& tables,
               const MessageState& messages)
      : screen_(screen), screen_state_(screen_state), tables_(tables), messages_(messages) {}
  bool HandleKey(const std::string& key) override;
  // The page, on a cleared screen when asked.
  void ShowPage(bool clear);
  void TelemetryLineArrived() override { ShowPage(false); }

 private:
  Screen& screen_;
  ScreenState& screen_state_;
  const Tables& tables_;
  const MessageState& messages_;
};

}  // namespace station
