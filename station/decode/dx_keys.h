// The DX keys of the key table: Alt-F chooses which spots the DX cluster part shows and places
// (HF, VHF or all frequencies). The ALL page that follows the choice is not built yet, and
// says so.
#pragma once

#include <string>

#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/settings.h"

namespace station {

inline constexpr std::string_view kDxFilterQuestion =
    "Select DX-spot filter for HF freqs, VHF freqs, or ALL freqs";

class DxKeys final : public KeyHandler {
 public:
  DxKeys(Screen& screen, Settings& settings) : screen_(screen), settings_(settings) {}
  bool HandleKey(const std::string& key) override;

 private:
  Screen& screen_;
  Settings& settings_;
};

// The band filter an answer to the question chooses: "H" 1 (HF), "V" 2 (VHF), else 0 (all).
double DxBandFilterOf(std::string_view answer);

}  // namespace station
