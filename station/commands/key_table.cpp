/*
 * Holds the list of top-level keys, with the owner of each, and finds the entry for a key. The
 * list is built once, on first use, and not changed afterwards, so the entries handed out stay
 * valid. A lookup compares the whole key string and returns the entry itself, from which the
 * caller learns the owner and the wording; the work behind a key is not done here.
 */
#include "station/commands/key_table.h"

#include <vector>

#include "platform/keyboard/keyboard.h"

namespace station::commands {
namespace {

using platform::ExtendedKey;
namespace scan = platform::scan;

// Counts from F1, whose scan code and those up to F10 are consecutive: Fn(5) is kF1 + 4. The table
// uses it for 1 to 10 only; the codes of F11 and F12 do not continue the series.
std::string Fn(int n) {
  return ExtendedKey(scan::kF1 + n - 1);
}
// The table passes capitals only, as in the names the operator sees.
std::string Alt(char letter) {
  return ExtendedKey(scan::AltLetter(letter));
}

// Built at run time because the extended keys come from function calls. Names and descriptions are
// views of string literals, so they need no owner; an entry made from a temporary string would be
// left dangling.
std::vector<TopKey> MakeTable() {
  using O = KeyOwner;
  // Keys that do the same work each need a row of their own, as '+', '>' and '.' do for the next
  // station, since the lookup knows no aliases. Letters stand here as capitals only, so a small
  // letter finds nothing. Alt-E is the one row that sets only_in_place.
  return {
      {"1", "1", "the saved view 1", O::kMaps},
      {"3", "3", "the saved view 3", O::kMaps},
      {"5", "5", "the saved view 5", O::kMaps},
      {"7", "7", "the saved view 7", O::kMaps},
      {"9", "9", "the saved view 9", O::kMaps},
      {"2", "2", "cursor south", O::kCursor},
      {"4", "4", "cursor west", O::kCursor},
      {"6", "6", "cursor east", O::kCursor},
      {"8", "8", "cursor north", O::kCursor},
      {"\r", "ENTER", "station options", O::kCursor},
      {"A", "A", "the ALL list", O::kListPages},
      {"B", "B", "the bulletins page", O::kMessages},
      {"C", "C", "the CONTROLS menu", O::kCommands},
      {"D", "D", "delete the hooked station, or the digipeaters page", O::kCursor},
      {"E", "E", "erase the outgoing message", O::kMessages},
      {"F", "F", "the FILE menu", O::kFiles},
      {"G", "G", "go to the tracked station", O::kCursor},
      {"H", "H", "the HEARD LOG page", O::kListPages},
      {"?", "?", "the help menu", O::kCommands},
      {Fn(1), "F1", "the help menu", O::kCommands},
      {"I", "I", "the INPUTS menu", O::kCommands},
      {"J", "J", "the JUST menu", O::kCommands},
      {"K", "K", "kill the oldest incoming message", O::kMessages},
      {"L", "L", "the LATEST list", O::kListPages},
      {"M", "M", "the MAP COMMANDS menu", O::kMaps},
      {"N", "N", "the next weather station", O::kWeather},
      {"O", "O", "the OPERATIONS menu", O::kCommands},
      {"P", "P", "the POSITS list", O::kListPages},
      {"Q", "Q", "quit", O::kSpine},
      {"R", "R", "read the messages", O::kMessages},
      {"S", "S", "enter a message", O::kMessages},
      {Fn(2), "F2", "answer a message", O::kMessages},
      {"T", "T", "the MAIL page", O::kMessages},
      {"U", "U", "the UNPROTO path", O::kMessages},
      {"V", "V", "VIEW mode", O::kCommands},
      {"W", "W", "the WEATHER menu", O::kWeather},
      {"X", "X", "transmit now", O::kMessages},
      {"Y", "Y", "the altitude display", O::kMaps},
      {"+", "+", "the next station", O::kCursor},
      {">", ">", "the next station", O::kCursor},
      {".", ".", "the next station", O::kCursor},
      {"-", "-", "the previous station", O::kCursor},
      {"<", "<", "the previous station", O::kCursor},
      {",", ",", "the previous station", O::kCursor},
      {" ", "SPACE", "redraw the map", O::kMaps},
      {"\x1b", "ESC", "the cursor to the map centre", O::kCursor},
      {"\t", "TAB", "the device and status lines again", O::kSpine},
      {"\x0e", "Ctrl-N", "NETCON on or off", O::kCommands},
      {ExtendedKey(scan::kInsert), "Insert", "move and edit the hooked station", O::kCursor},
      {ExtendedKey(scan::kLeft), "Left", "cursor west", O::kCursor},
      {ExtendedKey(scan::kRight), "Right", "cursor east", O::kCursor},
      {ExtendedKey(scan::kUp), "Up", "cursor north", O::kCursor},
      {ExtendedKey(scan::kDown), "Down", "cursor south", O::kCursor},
      {ExtendedKey(scan::kPgUp), "PgUp", "zoom out by two", O::kMaps},
      {ExtendedKey(scan::kPgDn), "PgDn", "zoom in by two", O::kMaps},
      {ExtendedKey(scan::kCtrlPgUp), "Ctrl-PgUp", "zoom out by eight", O::kMaps},
      {ExtendedKey(scan::kCtrlPgDn), "Ctrl-PgDn", "zoom in by eight", O::kMaps},
      {ExtendedKey(scan::kHome), "Home", "redraw at the same range", O::kMaps},
      {ExtendedKey(scan::kEnd), "End", "the home view", O::kMaps},
      {Alt('A'), "Alt-A", "The DX list", O::kDx},
      {Alt('E'), "Alt-E", "erase all bulletins", O::kMessages, true},
      {Alt('F'), "Alt-F", "the DX spot filter", O::kDx},
      {Alt('T'), "Alt-T", "the telemetry page", O::kTelemetry},
      {Alt('S'), "Alt-S", "the SETUP menu", O::kCommands},
      {Fn(3), "F3", "halve the border map size", O::kBorders},
      {Fn(4), "F4", "double the border map size", O::kBorders},
      {Fn(5), "F5", "a fade point at the cursor", O::kCommands},
      {Fn(6), "F6", "QRT on or off", O::kCommands},
      {Fn(7), "F7", "25 or 43 rows", O::kSpine},
      {Fn(8), "F8", "poll the second port now", O::kCommands},
      {Fn(9), "F9", "zoom to fit all stations", O::kCursor},
      {Fn(10), "F10", "plain text mode, again: the LATEST list", O::kCommands},
  };
}

}  // namespace

// The table is made on the first call and kept until the program ends, so spans and entry pointers
// may be held.
std::span<const TopKey> TopLevelKeys() {
  static const std::vector<TopKey> kTable = MakeTable();
  return kTable;
}

const TopKey* FindTopKey(const std::string& key) {
  for (const TopKey& entry : TopLevelKeys()) {
    // The first match wins, so a second row with the same key would never be reached. The
    // comparison covers the full length of the string, so a zero byte at the front of an extended
    // key does not cut it short.
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

}  // namespace station::commands
