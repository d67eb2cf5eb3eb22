// A map file followed by a sequence of editing commands, all from one byte string: the bytes
// before the first NUL are the file, each byte after it picks a command (the bytes after that
// give its arguments). Used by the edits fuzz target and by the test that replays what the
// fuzzer found. Returns "" when, after every command, undo and redo, the map keeps its
// invariants and the position rests on a point, and undoing everything gives back the map as
// loaded; otherwise what went wrong.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/model/commands.h"
#include "editor/model/load_check.h"
#include "editor/model/tasks.h"

namespace editor {

inline std::string RunEditSequence(std::string_view all) {
  const std::size_t cut = all.find('\0');
  mapfile::MapReadResult read = mapfile::ReadMap(all.substr(0, cut));
  if (CheckLoadedMap(read).refused) return {};
  Session s(read.map);
  const mapfile::MapData loaded = s.Map().Data();
  auto fault = [&s](const char* after) -> std::string {
    const std::string broken = s.Map().CheckInvariants();
    if (!broken.empty()) return std::string(after) + ": " + broken;
    if (s.Map().HasPoints() && !s.Map().IsPoint(s.Position().record))
      return std::string(after) + ": the position " + std::to_string(s.Position().record) +
             " is not on a point";
    return {};
  };
  if (std::string f = fault("load"); !f.empty()) return f;
  if (cut == std::string_view::npos) return {};
  std::string_view ops = all.substr(cut + 1);
  auto next = [&ops]() -> int {
    if (ops.empty()) return 0;
    const int v = static_cast<unsigned char>(ops.front());
    ops.remove_prefix(1);
    return v;
  };
  auto dots = [&]() {
    const int x = next() * 16 - 100, y = next() * 8 - 100;
    return Record{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  };
  static const char* const kNames[20] = {"add",        "move",     "delete", "kill",    "colour",
                                         "split",      "begin",    "clear",  "label",   "unlabel",
                                         "move label", "compress", "undo",   "redo",    "go to",
                                         "range",      "join",     "trim",   "scrunch", "convert"};
  int scrunch_run = 0;
  while (!ops.empty()) {
    const int op = next() % 20;
    switch (op) {
      case 0:
        AddPoint(s, dots());
        break;
      case 1:
        MovePoint(s, dots());
        break;
      case 2:
        DeletePoint(s);
        break;
      case 3:
        KillFeature(s);
        break;
      case 4:
        SetFeatureColour(s, next() % 20 - 2);
        break;
      case 5:
        SplitFeature(s);
        break;
      case 6: {
        const std::string name = next() % 4 ? "F" : "";
        const int colour = next() % 18 - 1;
        const Record a = dots(), b = dots();
        BeginFeature(s, name, colour, {a, b});
        break;
      }
      case 7:
        ClearSinglePoints(s);
        break;
      case 8:
        AddLabel(s, {next() % 5 ? "L" : "A,B", 39, 77, 8});
        break;
      case 9:
        KillLabel(s, next() % 4);
        break;
      case 10:
        MoveLabel(s, next() % 4, 38, 76);
        break;
      case 11:
        SetCompressed(s, next() % 2 != 0);
        break;
      case 12:
        s.UndoLast();
        break;
      case 13:
        s.RedoNext();
        break;
      case 14: {
        const int high = next();
        s.Position().record = high * 64 + next();
        s.NormalisePosition();
        break;
      }
      case 15:
        SetMapRange(s, next());
        break;
      case 16:
        JoinLines(s);
        break;
      case 17:
        Trim(s);
        break;
      case 18:
        Scrunch(s, next() / 100.0, {0, 0, next() / 64.0, next() / 64.0}, scrunch_run);
        break;
      default:
        ConvertOrigin(s, next() * 8 - 200, 40 + next() / 64.0, 78 - next() / 64.0);
        break;
    }
    if (std::string f = fault(kNames[op]); !f.empty()) return f;
  }
  while (s.UndoLast())
    if (std::string f = fault("undo all"); !f.empty()) return f;
  if (!(s.Map().Data() == loaded)) return "undoing everything did not give back the map";
  return {};
}

}  // namespace editor
