// The DX keys of the key table: Alt-F chooses which spots the DX cluster part shows and places
// (HF, VHF or all frequencies), then shows the ALL page; Alt-A prints every prefix of the
// prefix table (SYSTEM\dxcalls.dat) at its place on the map.
#pragma once

#include <string>

#include "platform/files/station_dir.h"
#include "station/core/links/command_links.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/settings.h"

namespace station {

inline constexpr std::string_view kDxFilterQuestion =
    "Select DX-spot filter for HF freqs, VHF freqs, or ALL freqs";

// Where a place falls on the map on screen, in pixels (the map view's projection), and the
// view's vertical scale (1 on 350-line screens).
class MapPixels {
 public:
  virtual ~MapPixels() = default;
  virtual double X(double longitude_west) const = 0;
  virtual double Y(double latitude) const = 0;
  virtual double VerticalScale() const = 0;
};

class DxKeys final : public KeyHandler {
 public:
  // `files` holds the prefix table (null: Alt-A names it missing).
  DxKeys(Screen& screen, Settings& settings, ListPages& pages, const MapPixels& map,
         const platform::StationDir* files)
      : screen_(screen), settings_(settings), pages_(pages), map_(map), files_(files) {}
  bool HandleKey(const std::string& key) override;

 private:
  void PrefixOverlay();
  Screen& screen_;
  Settings& settings_;
  ListPages& pages_;
  const MapPixels& map_;
  const platform::StationDir* files_;
};

// The band filter an answer to the question chooses: "H" 1 (HF), "V" 2 (VHF), else 0 (all).
double DxBandFilterOf(std::string_view answer);

// Where the overlay prints a prefix: text row and column, and the characters that fit before
// the right edge; nothing (row 0) when the place lies off the map area.
struct PrefixLabel {
  int row = 0;
  int column = 0;
  std::string text;
};
PrefixLabel PlacePrefixLabel(std::string_view prefix, double x, double y, double row_height,
                             double vertical_scale);

}  // namespace station
