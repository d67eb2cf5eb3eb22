// The top-level key table: every key the station answers, what it does and who does it. The
// dispatcher routes by this table, so it is the one place that says what each key does.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace station::commands {

// Who does the work behind a key.
enum class KeyOwner {
  kCommands,   // this library: its menus, the fade point, QRT, NETCON, the help
  kMessages,   // messages and transmission
  kMaps,       // views, zoom, redraw, altitude, MAP COMMANDS
  kFiles,      // the FILE menu
  kWeather,    // the WEATHER menu, the next weather station
  kDx,         // the DX list and its spot filter
  kTelemetry,  // the telemetry page
  kListPages,  // the list pages
  kCursor,     // the map cursor and station commands
  kBorders,    // the border display size
  kSpine,      // quit, rows, text mode, the device and status lines
};

struct TopKey {
  std::string key;        // as the dispatcher sees it (upper case; extended keys 0 + scan code)
  std::string_view name;  // how the operator names it ("Alt-A", "F5", "ENTER")
  std::string_view what;  // what it does (also the not-built notice when its owner declines)
  KeyOwner owner;
  // The owner may decline the key where it does not apply (Alt-E off the bulletins page);
  // then nothing happens and nothing is said.
  bool only_in_place = false;
};

std::span<const TopKey> TopLevelKeys();
// nullptr for a key that is not in the table (it does nothing).
const TopKey* FindTopKey(const std::string& key);

}  // namespace station::commands
