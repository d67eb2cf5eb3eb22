// The station's Morse announcements: the text sounds at the configured speed while the status
// line says " Paused - Sending CW" (the program waits until it has sounded). The decoder calls
// it for ALL-list announcements and grid-square reports while CW is enabled.
#pragma once

#include <string_view>

#include "platform/sound/sound.h"
#include "station/core/screen/screen.h"
#include "station/core/state/settings.h"
#include "station/decode/decode_links.h"

namespace station {

inline constexpr std::string_view kSendingCwText = " Paused - Sending CW";

class CwSender final : public MorseSender {
 public:
  CwSender(platform::Sound& sound, Screen& screen, const Settings& settings)
      : sound_(sound), screen_(screen), settings_(settings) {}

  // Sends the text, then puts the status line back.
  void Send(std::string_view text);

  // --- MorseSender ---
  void Announce(std::string_view text) override { Send(text); }

 private:
  platform::Sound& sound_;
  Screen& screen_;
  const Settings& settings_;
};

}  // namespace station
