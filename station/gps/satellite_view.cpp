/*
 * Runs the full-screen satellite display, from serial bytes to picture. Open draws the fixed parts
 * and sets the display name, which is the only mark that the view is shown. Poll then collects
 * bytes into partial_ and passes complete lines to Line, which prints them and plots the
 * satellites of a GSV. HandleKey undoes what Open set up, so the device selection in the two must
 * stay paired.
 */
#include "station/gps/satellite_view.h"

#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/gps/nmea_scanner.h"

namespace station::gps {
namespace {

constexpr int kLabelledBelow = 35;  // bar numbers above this would run into each other
constexpr std::size_t kLongestLine = 200;
// The type rows: rows - 7 + type, the last (GSV) just above the two status rows.
constexpr int kFirstTypeRowFromBottom = 7;

}  // namespace

SatelliteView::SatelliteView(Screen& screen, Settings& settings, PortsState& ports, TncLink& tnc)
    : screen_(screen), settings_(settings), ports_(ports), tnc_(tnc) {}

bool SatelliteView::Shown() const {
  return screen_.State().screen.display_name == "SATS";
}

void SatelliteView::Open() {
  screen_.ClearScreen();
  screen_.State().screen.display_name = "SATS";
  if (settings_.hardware_single_port) tnc_.SelectSinglePortDevice(true);
  platform::Graphics& g = *screen_.Platform().graphics;
  // The distance from the centre is 90 minus the elevation, so the inner circles mark elevations
  // 60 and 30.
  for (const double r : {30.0, 60.0, kSkyRadius}) {
    g.Circle(kSkyCentreX, kSkyCentreY, r, colour::kText);
  }
  // The frame lies one pixel beyond the bars' limits at top and bottom, so a full bar does not
  // cover it.
  g.Box(kBarLeft, kBarTop - 1, kBarRight, kBarBase + 1, colour::kText);
  screen_.PrintAt(2, 15, "AZ-EL DISPLAY");
  screen_.PrintAt(2, 60, "SIGNAL");
  // Above the sky, where neither the status rows nor the sentence rows reach.
  screen_.PrintAt(3, 2, "KOVA is suspended.  Any KEY to exit.", colour::kYellow);
  // Drops a half line left from an earlier showing, which would otherwise be joined to the first
  // new one.
  partial_.clear();
  screen_.Present();
}

void SatelliteView::PlotSatellite(const SatelliteInView& s) {
  platform::Graphics& g = *screen_.Platform().graphics;
  const double row_h = screen_.Px().h;
  if (const auto bar = SignalBarOf(s)) {
    g.FilledBox(bar->x, kBarBase, bar->x + kBarWidth - 1, bar->top, colour::kRed);
    if (s.number < kLabelledBelow) {
      // Tens above units, so that neighbouring numbers do not overwrite each other.
      const int column = static_cast<int>(bar->x / 8) + 1;
      const int row = static_cast<int>(kBarBase / row_h) + 2;
      if (s.number >= 10) screen_.PrintAt(row, column, std::to_string(s.number / 10));
      screen_.PrintAt(row + 1, column, std::to_string(s.number % 10));
    }
  }
  const SkyPoint p = SkyPosition(s.elevation_deg, s.azimuth_deg, g.DefaultAspect());
  const int dot = s.signal > 0 ? colour::kRed : colour::kYellow;
  for (const double r : {1.0, 2.0, 3.0}) g.Circle(p.x, p.y, r, dot);
  g.Pset(p.x, p.y, dot);
  // The extra column puts the number to the right of the dot instead of on it.
  screen_.PrintAt(static_cast<int>(p.y / row_h) + 1, static_cast<int>(p.x / 8) + 2,
                  std::to_string(s.number), dot);
}

void SatelliteView::Line(std::string_view line) {
  const int type = SatelliteLineType(line);
  // A line without a checksum is still taken; only a wrong or cut-short one is dropped.
  if (type == 0 || CheckChecksum(line) == ChecksumCheck::kBad) return;
  // Each type has its own row, and padding to 80 wipes the rest of a longer line printed there
  // before.
  screen_.PrintAt(screen_.Rows() - kFirstTypeRowFromBottom + type, 1,
                  common::PadRight(common::Left(line, 80), 80));
  if (const auto satellites = ParseGsv(line)) {
    for (const SatelliteInView& s : *satellites) PlotSatellite(s);
  }
  screen_.Present();
}

void SatelliteView::Poll() {
  platform::SerialPort* port = ports_.device_port.get();
  if (port == nullptr) return;
  partial_ += port->Read(port->Waiting());
  for (;;) {
    // Either character ends a line, so CR LF leaves an empty line between the two, which is
    // skipped below.
    const std::size_t end = partial_.find_first_of("\r\n");
    if (end == std::string::npos) break;
    const std::string line = partial_.substr(0, end);
    partial_.erase(0, end + 1);
    if (!line.empty()) Line(line);
  }
  // Tested only after the complete lines are taken out, so a large read holding many sentences
  // loses none of them.
  if (partial_.size() > kLongestLine) partial_.clear();  // no line end: not a sentence
}

// Any key closes the view, so the key itself is not looked at. False means the view was not shown
// and nothing was changed.
bool SatelliteView::HandleKey(const std::string&) {
  if (!Shown()) return false;
  screen_.State().screen.display_name = "none";
  if (settings_.hardware_single_port) tnc_.SelectSinglePortDevice(false);
  screen_.ClearScreen();
  screen_.State().screen.redraw_requested = true;
  return true;
}

}  // namespace station::gps
