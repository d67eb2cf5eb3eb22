/*
 * Carries out the map editor's commands on a Session and reports each result as an Outcome. A
 * command that can refuse does so before it opens a Change, then edits through the Change's map
 * and position and commits. Records count from 1; one with x = 0 is a marker heading the points
 * after it, and {0, 0} closes the table. Names run parallel to the markers, the end marker's
 * included, so adding or removing a marker needs the same step on the names.
 */
#include "editor/model/commands.h"

#include "common/number_text.h"

namespace editor {

namespace {

using mapfile::kEditorMaxLabels;
using mapfile::kEditorMaxNames;
using mapfile::kEditorMaxRecords;

Outcome Refuse(std::string message, int beep = 1) {
  Outcome o;
  o.message = std::move(message);
  o.beep = beep;
  return o;
}

Outcome Done(Redraw redraw, std::string message = {}) {
  Outcome o;
  o.changed = true;
  o.redraw = redraw;
  o.message = std::move(message);
  return o;
}

Outcome NoPoint() {
  return Refuse(std::string(kNoPointMessage));
}

Outcome XZero() {
  return Refuse("X=0!!!");
}

bool RoomForRecords(const EditorMap& m, int more) {
  return m.RecordCount() + more <= static_cast<int>(kEditorMaxRecords);
}

Outcome TableFull(const std::string& what) {
  return Refuse("The map is full (" + what + "): nothing added.");
}

bool OnPoint(const Session& s) {
  return s.Map().IsPoint(s.Position().record);
}

void Settle(Change& c) {
  EditPosition& p = c.Position();
  p.feature = c.Map().FeatureOf(p.record);
}

}  // namespace

Outcome AddPoint(Session& s, Record dots) {
  // An x of 0 would turn the point into a marker and cut the line in two.
  if (dots.x == 0) return XZero();
  if (!OnPoint(s)) return NoPoint();
  if (!RoomForRecords(s.Map(), 1)) return TableFull("18000 records");
  Change c(s, "Add point");
  const int at = c.Position().record + 1;
  c.Map().InsertRecords(at, {dots});
  c.Position().record = at;
  Settle(c);
  c.Commit();
  return Done(Redraw::kFromFeature);
}

Outcome MovePoint(Session& s, Record dots) {
  if (dots.x == 0) return XZero();
  if (!OnPoint(s)) return NoPoint();
  Change c(s, "Move point");
  c.Map().SetRecord(c.Position().record, dots);
  c.Commit();
  return Done(Redraw::kAll);
}

Outcome DeletePoint(Session& s) {
  if (!OnPoint(s)) return NoPoint();
  Change c(s, "Delete point");
  EditorMap& m = c.Map();
  const int r = c.Position().record;
  const int header = m.FeatureStart(r) - 1;  // 0 when the table begins with points
  // Looked up while the header still stands, since the name is removed only after the records are
  // gone.
  const int feature = header >= 1 ? m.FeatureOf(header) : 0;
  m.RemoveRecords(r, 1);
  // Points left under the header: with header 4 and points 5 and 6, deleting 6 gives FeatureEnd(5)
  // - 4 = 1, so records 4 and 5 both go.
  const int left = m.IsPoint(header + 1) ? m.FeatureEnd(header + 1) - header : 0;
  if (header >= 1 && left <= 1) {
    // A feature of one point (or none) is no line at all: it goes with its header and name.
    m.RemoveRecords(header, 1 + left);
    m.RemoveName(feature);
    c.Position().record = m.IsPoint(header - 1) ? header - 1 : header;
  } else if (!m.IsPoint(r)) {
    // The last point was deleted and the next marker has moved into its place, so step back onto
    // the line.
    c.Position().record = r - 1;
  }
  c.Commit();
  s.NormalisePosition();
  return Done(Redraw::kMarker);
}

Outcome KillFeature(Session& s) {
  if (!OnPoint(s)) return NoPoint();
  Change c(s, "Kill feature");
  EditorMap& m = c.Map();
  const int start = m.FeatureStart(c.Position().record);
  const int next_marker = m.FeatureEnd(start) + 1;
  const int header = start - 1;
  const int from = header >= 1 ? header : start;
  if (header >= 1) m.RemoveName(m.FeatureOf(header));
  // The marker after the feature stays, as it heads the next one or ends the table: header 4 with
  // points 5 to 7 removes 8 - 4 = 4 records.
  m.RemoveRecords(from, next_marker - from);
  const int n = m.RecordCount();
  if (m.At(n).y != 0) m.SetRecord(n, {0, 0});
  c.Position().record = from;
  c.Commit();
  s.NormalisePosition();
  return Done(Redraw::kAll);
}

Outcome SetFeatureColour(Session& s, int colour) {
  if (!OnPoint(s)) return NoPoint();
  if (colour < kMinFeatureColour || colour > kMaxFeatureColour) return {};
  const int header = s.Map().FeatureStart(s.Position().record) - 1;
  if (header < 1) return Refuse("This feature has no header to hold a colour.");
  Change c(s, "Colour feature");
  c.Map().SetRecord(header, {0, static_cast<std::int16_t>(colour)});
  c.Commit();
  return Done(Redraw::kFromFeature);
}

// Joins empty and one-point features to the feature after them, inside the caller's Change and
// without committing. The result lists the passes that removed something. The end marker is never
// taken, so a lone point in the last feature stays.
std::vector<int> ClearSinglePointsIn(Change& c) {
  EditorMap& m = c.Map();
  std::vector<int> removing;
  // One pass may leave work: with markers at 1, 2 and 3 it removes 2, and the old 3, now at 2,
  // waits for the next pass.
  for (int pass = 1; pass <= 50; ++pass) {
    bool removed = false;
    int feature = 0;
    for (int j = 1; j < m.RecordCount(); ++j) {
      if (!m.At(j).IsMarker()) continue;
      // Counts the markers up to j, so feature + 1 is the name of the marker removed below.
      ++feature;
      const int end = m.RecordCount();
      if (m.At(j + 1).IsMarker() && j + 1 != end) {
        m.RemoveRecords(j + 1, 1);  // an empty feature: the next one's points join header j
        m.RemoveName(feature + 1);
        removed = true;
      }
      if (m.IsPoint(j + 1) && j + 2 < m.RecordCount() && m.At(j + 2).IsMarker()) {
        m.RemoveRecords(j + 2, 1);  // a single point leads the feature that followed
        m.RemoveName(feature + 1);
        removed = true;
      }
      // j is still before the last record here, and a y of 0 is kept for the end marker.
      if (m.At(j).y == 0) m.SetRecord(j, {0, 15});
    }
    if (!removed) break;
    removing.push_back(pass);
  }
  return removing;
}

Outcome ClearSinglePoints(Session& s, std::vector<int>* passes_removing) {
  Change c(s, "Clear single points");
  const std::vector<int> passes = ClearSinglePointsIn(c);
  if (passes_removing != nullptr) *passes_removing = passes;
  const bool kept = c.Commit();
  s.NormalisePosition();
  Outcome o = Done(Redraw::kAll);
  o.changed = kept;
  return o;
}

Outcome SplitFeature(Session& s) {
  if (!OnPoint(s)) return NoPoint();
  const EditorMap& m0 = s.Map();
  const int r = s.Position().record;
  // A point strictly inside gives both halves at least two points, so the cleaning below cannot
  // undo the split.
  if (r == m0.FeatureStart(r) || r == m0.FeatureEnd(r))
    return Refuse("Split only between the first and the last point of a feature.");
  if (!RoomForRecords(m0, 2)) return TableFull("18000 records");
  if (m0.NameCount() + 1 > static_cast<int>(kEditorMaxNames)) return TableFull("1900 names");
  Change c(s, "Split feature");
  EditorMap& m = c.Map();
  const int feature = m.FeatureOf(r);
  // The split point is doubled so that the halves still meet: splitting points 5, 6, 7 at 6 puts
  // the new header at 7, the copy at 8 and the old 7 at 9.
  m.InsertRecords(r + 1, {{0, kSplitColour}, m.At(r)});
  m.InsertName(feature + 1, m.Name(feature));
  c.Position().record = r + 2;
  ClearSinglePointsIn(c);
  Settle(c);
  c.Commit();
  s.NormalisePosition();
  return Done(Redraw::kAll);
}

Outcome BeginFeature(Session& s, const std::string& name, int colour,
                     const std::vector<Record>& points) {
  if (name.empty() || colour < kMinFeatureColour || colour > kMaxFeatureColour || points.empty())
    return {};
  for (const Record& p : points)
    if (p.x == 0) return XZero();
  const EditorMap& m0 = s.Map();
  if (!RoomForRecords(m0, static_cast<int>(points.size()) + 1)) return TableFull("18000 records");
  if (m0.NameCount() + 1 > static_cast<int>(kEditorMaxNames)) return TableFull("1900 names");
  Change c(s, "New feature");
  EditorMap& m = c.Map();
  const int end = m.RecordCount();
  // The old end marker becomes the new header and a fresh one follows the points: with end = 10
  // and three points, they take 11 to 13, the new end is 14 and the position is 13.
  m.SetRecord(end, {0, static_cast<std::int16_t>(colour)});
  m.InsertName(m.NameCount(), name);  // the end marker's name moves one on
  std::vector<Record> add = points;
  add.push_back({0, 0});
  m.InsertRecords(end + 1, add);
  c.Position().record = end + static_cast<int>(points.size());
  Settle(c);
  c.Commit();
  return Done(Redraw::kFromFeature);
}

Outcome AddLabel(Session& s, const Label& label) {
  if (label.name.empty()) return {};
  if (label.name.find(',') != std::string::npos)
    return Refuse("A label name cannot hold a comma: label not added.");
  if (s.Map().LabelCount() + 1 > static_cast<int>(kEditorMaxLabels)) return TableFull("199 labels");
  Change c(s, "Add label");
  c.Map().InsertLabel(c.Map().LabelCount() + 1, label);
  c.Commit();
  return Done(Redraw::kLabels);
}

Outcome KillLabel(Session& s, int label) {
  // This refusal carries no text but keeps the default beep of 1.
  if (label < 1 || label > s.Map().LabelCount()) return Refuse("");
  Change c(s, "Kill label");
  c.Map().RemoveLabel(label);
  c.Commit();
  return Done(Redraw::kAll);
}

Outcome MoveLabel(Session& s, int label, double lat, double lon) {
  if (label < 1 || label > s.Map().LabelCount()) return Refuse("");
  Change c(s, "Move label");
  Label l = c.Map().LabelAt(label);
  l.lat = lat;
  l.lon = lon;
  c.Map().SetLabel(label, l);
  c.Commit();
  return Done(Redraw::kAll);
}

Outcome SetLabelRange(Session& s, int label, double range_miles) {
  if (label < 1 || label > s.Map().LabelCount()) return Refuse("");
  Change c(s, "Label range");
  Label l = c.Map().LabelAt(label);
  l.range_miles = range_miles;
  c.Map().SetLabel(label, l);
  c.Commit();
  return Done(Redraw::kLabels);
}

Outcome SetMapCentre(Session& s, double lat, double lon) {
  Change c(s, "Map centre");
  c.Map().SetHeaderValue(mapfile::kCentreLat, lat);
  c.Map().SetHeaderValue(mapfile::kCentreLon, lon);
  c.Commit();
  return Done(Redraw::kAll);
}

Outcome SetMapRange(Session& s, double range_miles) {
  if (range_miles == 0) return {};
  Change c(s, "Map range");
  c.Map().SetHeaderValue(mapfile::kRangeMiles, range_miles);
  c.Commit();
  return Done(Redraw::kAll);
}

Outcome SetCompressed(Session& s, bool on) {
  // Tested before the no-change case, so switching on is refused for a map that cannot be
  // compressed even when the flag is already set.
  if (on && !mapfile::CanCompress(s.Map().Data()))
    return Refuse(std::string(mapfile::kCannotCompressMessage));
  if (s.Map().Compressed() == on) return {};
  Change c(s, on ? "Compress" : "Uncompress");
  c.Map().SetCompressed(on);
  c.Commit();
  return Done(Redraw::kNone);
}

}  // namespace editor
