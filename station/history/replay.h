// Replay of recorded tracks on the map: the records of a track history file (or of a backup's
// station records) drawn one after another at a chosen pace, optionally only those of one
// callsign, with the map following that station. Keys during replay: C calls, F/M/S fast,
// medium and slow, P pause, D dots only, space redraw, G the CAP grid, Q quit; any other key
// goes to the map keys (PgUp, PgDn, HOME, ...).
//
// A record whose position does not parse is never drawn (the reader leaves it out); the replay
// stops at the end of the memory or the file.
#pragma once

#include <string>
#include <vector>

#include "platform/app/platform.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/history/history_reader.h"
#include "station/history/history_state.h"
#include "station/maps/map_state.h"
#include "station/symbols/drw_unit.h"
#include "station/tables/tables_data.h"

namespace station {

struct ReplayEnv {
  HistoryState& history;
  Settings& settings;  // dead reckoning is off while replaying
  MapState& maps;      // the view the map follows, the Calls toggle
  ScreenState& screen;
  Tables& tables;  // the scratch entry records are drawn through
};

struct ReplayParts {
  MapDrawer& map;        // full redraws
  KeyHandler& map_keys;  // the map movement keys
  StationRenderer& renderer;
};

inline constexpr double kReplayFast_s = 0.1;
inline constexpr double kReplayMedium_s = 0.4;
inline constexpr double kReplaySlow_s = 1.6;

// The auto-track test forced for a followed station: when the position has left the window
// the centre moves so that the station lands 0.8 of the window from it. True when it moved.
bool FollowStation(MapView& view, double latitude, double longitude);

class TrackReplay {
 public:
  // `files` may be null: then no file can be replayed.
  TrackReplay(ReplayEnv env, Screen& screen, platform::Platform& platform, ReplayParts parts);

  // FILE Replay: asks for the file and replays it.
  void ReplayFile();
  // OPERATIONS Replay: the track memory.
  void ReplayMemory();
  void ReplayNmeaFile(const std::string& name);
  // Replays the points (after the callsign question).
  void Replay(const std::vector<TrackPoint>& points);

  double Delay() const { return delay_s_; }

 private:
  void ShowFileHelp();
  // A full redraw of the map and its stations.
  void Redraw();
  void Header();
  void Show(const TrackPoint& point);
  // A replay command; false for a key that is none (it goes to the map keys).
  bool Command(const std::string& key);
  void Finish(bool dead_reckoning);

  ReplayEnv env_;
  Screen& screen_;
  platform::Platform& platform_;
  ReplayParts parts_;
  std::string filter_;
  double delay_s_ = kReplayMedium_s;
  bool paused_ = false;
  bool dots_only_ = false;
};

}  // namespace station
