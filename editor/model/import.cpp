/*
 * Brings features and labels of another map into this one, or only collects lines for drawing.
 * After the refusals, each feature is filtered by colour, converted point by point and clipped to
 * a box around the view centre; labels follow unless a table filled up or the mode is overlay.
 * Changes to the map go through a single Change, which is committed at the end even when a full
 * table cut the import short.
 */
#include "editor/model/import.h"

#include <cmath>

#include "editor/model/tasks.h"

namespace editor {

namespace {

constexpr double kRadian = 57.296;
using mapfile::kEditorMaxLabels;
using mapfile::kEditorMaxNames;
using mapfile::kEditorMaxRecords;

Outcome Refused(std::string message) {
  Outcome o;
  o.message = std::move(message);
  o.beep = 1;
  return o;
}

// Scale and origin offsets from the other map to this one; f is 2 when this map has twice the dots
// per degree. Convert fails if either coordinate cannot be converted.
struct Frame {
  double f = 1, d_lon = 0, d_lat = 0, other_ppd = 1;
  bool Convert(Record in, Record& out) const {
    return ConvertValue(in.x, other_ppd, d_lon, f, out.x) &&
           ConvertValue(in.y, other_ppd, d_lat, f, out.y);
  }
};

// Appends a feature header before the end marker (its name takes the end marker's slot).
void AppendHeader(EditorMap& m, int colour, const std::string& name) {
  const int end = m.RecordCount();
  m.SetRecord(end, {0, static_cast<std::int16_t>(colour)});
  m.InsertName(m.NameCount(), name);
  m.InsertRecords(end + 1, {{0, 0}});
}

// Takes back the feature just appended: its header, its points and its name.
void DropLastFeature(EditorMap& m, int header) {
  m.RemoveRecords(header, m.RecordCount() - header);
  m.RemoveName(m.NameCount() - 1);
}

// A range of 60 allows 1 degree of latitude either way; at latitude 60 the cosine is about 0.5, so
// longitude gets about 2 degrees.
bool LabelWithin(const Label& l, const ImportRequest& r, double range) {
  return std::fabs(l.lat - r.view_lat) < range / 60 &&
         std::fabs(l.lon - r.view_lon) < range / (60 * std::cos(r.view_lat / kRadian));
}

}  // namespace

ImportResult ImportMap(Session& s, const mapfile::MapData& other, const ImportRequest& request) {
  ImportResult result;
  if (other.compressed) {
    result.outcome = Refused(std::string(kCompressedImportMessage));
    return result;
  }
  const mapfile::Header& oh = other.header;
  const mapfile::Header& h = s.Map().Header();
  if (!(oh.DotsPerDegree() > 0) || !(h.DotsPerDegree() > 0)) {
    result.outcome = Refused("A map without a scale above 0 cannot be brought in.");
    return result;
  }
  const double ppd = h.DotsPerDegree();
  const Frame frame{ppd / oh.DotsPerDegree(), oh.OriginLon() - h.OriginLon(),
                    oh.OriginLat() - h.OriginLat(), oh.DotsPerDegree()};
  const DotBox box = DotBox::Around((h.OriginLon() - request.view_lon) * ppd,
                                    (h.OriginLat() - request.view_lat) * ppd, ppd, h.RangeMiles());
  const bool store = request.mode == ImportMode::kImport;
  Change c(s, store ? "Import map" : "Import labels");
  EditorMap& m = c.Map();
  std::string full;

  // The other map's records up to its end marker (its last record).
  const std::size_t end = other.records.empty() ? 0 : other.records.size() - 1;
  std::size_t feature = 0;  // X = 0 records passed
  for (std::size_t i = 0; i < end && full.empty();) {
    if (other.records[i].IsPoint()) {
      ++i;  // points before any header have no colour: passed over
      continue;
    }
    const int colour = other.records[i].y;
    const std::string name = feature < other.names.size() ? other.names[feature] : "";
    // Counted before the colour filter, so skipped features still use up their name and later ones
    // keep the right one.
    ++feature;
    ++i;
    std::size_t stop = i;
    while (stop < end && other.records[stop].IsPoint()) ++stop;
    if (request.colour != 0 && colour != request.colour) {
      i = stop;
      continue;
    }
    if (request.mode == ImportMode::kLabels) {
      i = stop;
      continue;
    }
    const int header = m.RecordCount();
    if (store) {
      if (m.RecordCount() + 1 > static_cast<int>(kEditorMaxRecords) ||
          m.NameCount() + 1 > static_cast<int>(kEditorMaxNames)) {
        full = "The map is full: the import stopped.";
        break;
      }
      AppendHeader(m, colour, name);
    }
    DrawnLine line{colour, {}, false};
    for (; i < stop; ++i) {
      Record p;
      const bool fits = frame.Convert(other.records[i], p);
      if (fits && p.x == 0) {
        // A point at X = 0 would read as a header and break the match between headers and names.
        p.x = 1;
        if (store) result.zero_ys.push_back(other.records[i].y);
      }
      line.last_outside = !fits || box.Outside(p.x, p.y);
      // The first two points that convert are taken even outside the box; later ones must lie
      // inside it.
      if (!fits || (line.points.size() >= 2 && line.last_outside)) continue;
      if (store) {
        if (m.RecordCount() + 1 > static_cast<int>(kEditorMaxRecords)) {
          full = "The map is full: the import stopped.";
          break;
        }
        m.InsertRecords(m.RecordCount(), {p});
      }
      line.points.push_back(p);
    }
    // Only the two unconditional points were taken and the feature's last record is outside, so an
    // import drops it again.
    if (store && line.points.size() == 2 && line.last_outside) {
      DropLastFeature(m, header);
      line.points.clear();
    } else if (store && line.points.empty()) {
      DropLastFeature(m, header);  // no point of it could be placed in this map
    }
    // The line is added even when it holds no points, so users of the result must accept empty
    // ones.
    result.lines.push_back(std::move(line));
  }
  if (request.mode != ImportMode::kOverlay && full.empty()) {
    for (const Label& l : other.labels) {
      if (!LabelWithin(l, request, h.RangeMiles())) continue;
      if (m.LabelCount() + 1 > static_cast<int>(kEditorMaxLabels)) {
        full = "The label table is full: the rest are left out.";
        break;
      }
      m.InsertLabel(m.LabelCount() + 1, l);
      ++result.labels_added;
    }
  }
  result.outcome.changed = c.Commit();
  s.NormalisePosition();
  result.outcome.message = full;
  result.outcome.beep = full.empty() ? 3 : 1;
  result.outcome.redraw = Redraw::kAll;
  return result;
}

}  // namespace editor
