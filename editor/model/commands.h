// The editing commands: each changes the session's map as one undoable command, or refuses
// with a message and leaves the map as it was. None of them draws; the Outcome says what the
// screen must redraw and which beep and message go with it.
//
// Every command keeps the map's invariants: the table ends with the end marker (0, 0), the
// k-th X = 0 record owns name k, no point has X = 0, new features go just before the end
// marker, and the position is left on a point.
#pragma once

#include <string>
#include <vector>

#include "editor/model/session.h"

namespace editor {

enum class Redraw {
  kNone,
  kMarker,       // only the current-point marker
  kFromFeature,  // the current feature again, without clearing
  kAll,          // a full redraw
  kLabels,       // the labels only
};

struct Outcome {
  bool changed = false;
  std::string message;  // "" when there is nothing to say
  int beep = 0;         // beep kind 1-3, 0 for none
  Redraw redraw = Redraw::kNone;
};

// Feature colours the hot keys and the colour prompt offer.
inline constexpr int kMinFeatureColour = 1;
inline constexpr int kMaxFeatureColour = 15;
inline constexpr int kSplitColour = 14;
inline constexpr std::string_view kNoPointMessage =
    "There is no map point yet: use EDIT-New to begin a feature.";

// EDIT-A: a point at `dots` after the current record.
Outcome AddPoint(Session& s, Record dots);
// EDIT-M: the current point moves to `dots`. A move onto X = 0 is refused as Add refuses it.
Outcome MovePoint(Session& s, Record dots);
// EDIT-D: removes the current point; a feature left with fewer than two points goes with its
// header and name.
Outcome DeletePoint(Session& s);
// EDIT-K: removes the current feature, its header and its name.
Outcome KillFeature(Session& s);
// EDIT-C: the current feature's colour (1-15).
Outcome SetFeatureColour(Session& s, int colour);
// EDIT-S: splits the current feature after the current point (both parts keep the point; the
// second part gets colour 14 and the same name), then clears single points. Refused at a
// feature's first or last point.
Outcome SplitFeature(Session& s);
// EDIT-N, EDIT-B, the hot keys and the reference marker: a new feature before the end marker,
// with its points. An empty name or a colour outside 1-15 cancels without a change.
Outcome BeginFeature(Session& s, const std::string& name, int colour,
                     const std::vector<Record>& points);
// TASKS-C: removes empty features and single-point headers (up to 50 passes) and turns colour
// 0 into 15. `passes_removing` gets the numbers of the passes that removed something.
Outcome ClearSinglePoints(Session& s, std::vector<int>* passes_removing = nullptr);

Outcome AddLabel(Session& s, const Label& label);
Outcome KillLabel(Session& s, int label);
Outcome MoveLabel(Session& s, int label, double lat, double lon);
Outcome SetLabelRange(Session& s, int label, double range_miles);

// CHANGE-CENTER and CHANGE-RANGE (a range of 0 is refused); Shift-F3 and Shift-F4.
Outcome SetMapCentre(Session& s, double lat, double lon);
Outcome SetMapRange(Session& s, double range_miles);
Outcome SetCompressed(Session& s, bool on);

// The passes of TASK-CLEAR inside a command already begun (Split runs it so).
std::vector<int> ClearSinglePointsIn(Change& change);

}  // namespace editor
