// Scripted input (--keys FILE): one step a line.
//   type TEXT          the characters of TEXT, one key each (the rest of the line, as written;
//                      a "#" in it is typed, not a comment)
//   key NAME           one named key (see KeyFromName)
//   mouse X Y BUTTONS  moves the mouse and sets its buttons (bit 0 left, 1 right, 2 middle)
//   wait SECONDS       the program runs on for that long on its clock, seeing no keys
//   snapshot FILE.png  writes the visible page when the step is reached
// Blank lines and lines starting with "#" are skipped; other steps may end in "# comment".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptStep {
  enum class Kind { kKey, kMouse, kWait, kSnapshot };
  Kind kind = Kind::kKey;
  std::string key;  // kKey: what ReadKey returns; kSnapshot: the file
  int x = 0, y = 0, buttons = 0;
  double seconds = 0;
  int line = 0;  // script line number, for messages
};

// Parses a script; on a bad line returns nothing with `error` naming the line number.
std::optional<std::vector<ScriptStep>> ParseKeyScript(std::string_view text, std::string& error);

}  // namespace platform
