// The map keys and menus: zoom and re-centre, saved and home views, FEATURES, MAP COMMANDS.
#include "common/basic_string.h"
#include "platform/keyboard/keyboard.h"
#include "station/maps/station_maps.h"

namespace station {

StationMaps::StationMaps(platform::Platform& platform, MapsEnv state, Screen& screen,
                         MapLinks links)
    : platform_(platform), state_(state), screen_(screen), links_(links) {}

StationMaps::~StationMaps() = default;

void StationMaps::SetActivity(std::string_view text) {
  state_.loop.activity = std::string(text);
}

void StationMaps::ShowBottomNotice(std::string_view text, int colour) {
  const int rows = screen_.Rows();
  // The row is blanked first so that a short notice leaves no end of a longer one behind it.
  screen_.BlankRow(rows);
  screen_.PrintAt(rows, 1, text);
  screen_.Box(0, screen_.Px().monitor_top, 639, screen_.Px().screen_bottom, colour);
  screen_.Present();
}

void StationMaps::ReportMissingFile(const std::string& name) {
  // What the error handler shows for a file that is not there, and the program goes on.
  screen_.Alert(3);
  screen_.PrintAt(1, 52, name + "-NotFound");
}

namespace {

// What FEATURES leaves to do after a key (the menu's answer).
constexpr int kShowMapAgain = 1;
constexpr int kDrawStations = 2;
constexpr int kPlotLabels = 3;

// A FEATURES key that switches one feature, and what switching it on leaves to do; switching
// it off always shows the map again.
struct FeatureKey {
  char key;
  // A pointer to the member, so the menu can flip any of these switches with the same code and a
  // new key needs only a row in the table.
  bool FeatureToggles::*feature;
  int when_on;
};
constexpr FeatureKey kFeatureKeys[] = {
    {'D', &FeatureToggles::dim, kShowMapAgain},
    {'W', &FeatureToggles::water, kShowMapAgain},
    {'R', &FeatureToggles::roads, kShowMapAgain},
    {'*', &FeatureToggles::railroads, kShowMapAgain},
    {'B', &FeatureToggles::borders, kShowMapAgain},
    {'C', &FeatureToggles::calls, kDrawStations},
    {'L', &FeatureToggles::labels, kPlotLabels},
    {'H', &FeatureToggles::headings, kDrawStations},
};

}  // namespace

// Flips the switch for one key and returns what has to be redrawn; ApplyFeaturesResult carries it
// out. No key gives 0, which does nothing, while an unknown key still shows the map again.
int StationMaps::FeaturesMenu() {
  FeatureToggles& f = state_.maps.features;
  const std::string key =
      screen_.AskKey("FEATURES: All, Brdrs, Calls, Dim, Headings, Labels, Roads, *RR, Water, Tint");
  if (key.empty()) return 0;
  for (const FeatureKey& k : kFeatureKeys) {
    if (key[0] != k.key) continue;
    bool& on = f.*k.feature;
    on = !on;
    // Calls, headings and labels can be added to the picture as it stands, but taking something
    // off needs the whole map drawn anew.
    return on ? k.when_on : kShowMapAgain;
  }
  switch (key[0]) {
    case 'T':
      // In modes up to 2 the key changes no setting, though the map is still shown again.
      if (state_.screen.mode > 2) {
        f.tint = !f.tint;
        // Prompt boxes are erased in the background colour.
        state_.screen.prompt_box_colour_after = f.tint ? 15 : 0;
      }
      return kShowMapAgain;
    case 'A':
      f.all = !f.all;
      // Not a plain on and off of everything. Switching on sets six features and clears dim;
      // switching off clears water, roads and labels but keeps borders, calls and headings. While
      // all is off, PltLines draws no map lines whatever the single switches say.
      if (f.all) {
        f.water = f.roads = f.borders = f.calls = f.labels = f.headings = true;
        f.dim = false;
      } else {
        f.water = f.roads = f.labels = false;
      }
      return kShowMapAgain;
    default:
      return kShowMapAgain;
  }
}

void StationMaps::ApplyFeaturesResult(int result) {
  switch (result) {
    case kShowMapAgain:
      ChooseAndShowMap();
      break;
    case kDrawStations:
      links_.stations.DrawAllStations();
      screen_.Present();
      break;
    case kPlotLabels:
      PlotLabels();
      screen_.Present();
      break;
    default:
      break;
  }
}

void StationMaps::MapCommandsMenu() {
  const std::string key =
      screen_.AskKey("MAP COMMANDS: Alt Change Featurs Lock Ovrlay Plots... Save Which Up/Dn/Go");
  if (key.empty()) return;
  switch (key[0]) {
    case 'A':
      AltMap();
      break;
    case 'C':
      ChangeListExtension();
      break;
    case 'F':
      ApplyFeaturesResult(FeaturesMenu());
      break;
    case 'L':
      ToggleLock();
      break;
    case 'O':
      OverlayMap();
      break;
    case 'P':
      links_.plots.ShowPlotsMenu();
      break;
    case 'S':
      SaveViewMenu();
      break;
    case 'W':
      WhichMaps();
      break;
    case 'U':
      Zoom(2);
      break;
    case 'D':
      Zoom(0.5);
      break;
    case 'G':
      Zoom(1);
      break;
    default:
      break;
  }
}

// Multiplies the range, so 2 shows twice as much and 0.5 half as much, and centres on the cursor;
// a factor of 1 only re-centres. The limits come later, in FindOrLoad: from 8192 a factor of 2
// chooses the map for 16384 and then draws at 8192.
void StationMaps::Zoom(double factor) {
  MapView& view = state_.maps.view;
  view.range *= factor;
  view.centre_latitude = view.cursor_latitude;
  view.centre_longitude = view.cursor_longitude;
  ChooseAndShowMap();
}

void StationMaps::SaveViewMenu() {
  const std::string key = screen_.AskKey("(USA is in 1).  SAVE CURRENT MAP IN  3, 5, 7, or 9");
  if (key.size() != 1) return;
  const int digit = key[0] - '0';
  // View 1 can be recalled but not saved over here, since the prompt names it as the one for the
  // USA.
  if (digit != 3 && digit != 5 && digit != 7 && digit != 9) return;
  const MapView& view = state_.maps.view;
  state_.maps.saved_views[static_cast<std::size_t>(digit)] = {view.centre_latitude,
                                                              view.centre_longitude, view.range};
}

// Returns false and leaves the view alone for a digit out of range or an empty slot; a saved
// latitude of 0 is taken as empty.
bool StationMaps::GoToSavedView(int digit) {
  if (digit < 0 || digit > 9) return false;
  const SavedView& saved = state_.maps.saved_views[static_cast<std::size_t>(digit)];
  if (saved.latitude == 0) return false;
  MapView& view = state_.maps.view;
  view.centre_latitude = saved.latitude;
  view.centre_longitude = saved.longitude;
  view.range = saved.range;
  ChooseAndShowMap();
  return true;
}

// Unlike GoToSavedView this does not test for an empty view, so the home view must have been set
// before.
void StationMaps::GoHome() {
  MapView& view = state_.maps.view;
  const SavedView& home = state_.maps.home_view;
  view.centre_latitude = home.latitude;
  view.centre_longitude = home.longitude;
  view.range = home.range;
  ChooseAndShowMap();
}

void StationMaps::TakeHomeView() {
  const MapView& view = state_.maps.view;
  state_.maps.home_view = {view.centre_latitude, view.centre_longitude, view.range};
}

void StationMaps::ToggleAltitudeView() {
  state_.maps.altitude_view = !state_.maps.altitude_view;
  // The flag changes how points are placed and which steps RedrawSequence runs, so the whole map
  // is shown again.
  ChooseAndShowMap();
  SetActivity("finishedY");
}

// Returns true when the key was used here, so the caller can offer the others elsewhere. Two
// characters with a zero in front are an extended key, whose scan code is the second one.
bool StationMaps::HandleKey(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') {
    // Scan codes above 127, such as the one for Ctrl-PgUp, would be negative in a signed char and
    // miss their case without the cast.
    switch (static_cast<unsigned char>(key[1])) {
      case platform::scan::kPgUp:
        Zoom(2);
        return true;
      case platform::scan::kPgDn:
        Zoom(0.5);
        return true;
      case platform::scan::kCtrlPgUp:
        Zoom(8);
        return true;
      case platform::scan::kCtrlPgDn:
        Zoom(0.125);
        return true;
      case platform::scan::kHome:
        Zoom(1);
        return true;
      case platform::scan::kEnd:
        GoHome();
        return true;
      default:
        return false;
    }
  }
  if (key.size() != 1) return false;
  const char c = key[0];
  if (c == '1' || c == '3' || c == '5' || c == '7' || c == '9') {
    // The result is ignored: a digit whose view is empty still counts as handled.
    GoToSavedView(c - '0');
    return true;
  }
  if (c == ' ') {
    MapState& maps = state_.maps;
    // If the map still stands on the second page and no redraw is waiting, turning to that page is
    // enough and the slow redraw is avoided.
    if (state_.screen.second_page && maps.map_on_second_page && !state_.screen.redraw_requested &&
        state_.screen.display_name != "MAP") {
      platform_.graphics->SetActivePage(1);
      platform_.SetVisiblePage(1);
      state_.screen.visible_page = 1;
      state_.screen.display_name = "MAP";
      screen_.Present();
      return true;
    }
    // SPACE also ends the border, overlap and plot displays.
    maps.border_display = false;
    maps.overlap_display = false;
    maps.df_plot = {};
    // Brings the label scale back in line with the view, as PlotLabels works with the ratio of
    // range to map_size.
    maps.view.map_size = maps.view.range;
    // Cleared because the full redraw that follows fulfils the request.
    state_.screen.redraw_requested = false;
    ChooseAndShowMap();
    return true;
  }
  if (c == 'Y') {
    ToggleAltitudeView();
    return true;
  }
  if (c == 'M') {
    MapCommandsMenu();
    return true;
  }
  return false;
}

}  // namespace station
