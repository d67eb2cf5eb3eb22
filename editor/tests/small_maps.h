// Small in-memory maps for the model tests: a map built from features, its table written as
// one line ("[Road/4] 5,5 6,6 [Labels follow/0]"), and the invariants every command keeps.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "editor/model/session.h"

namespace editor {

struct Feature {
  std::string name;
  int colour;
  std::vector<Record> points;
};

inline mapfile::MapData MakeMap(const std::vector<Feature>& features) {
  mapfile::MapData m = mapfile::NewMap(40, 78, 100);
  m.records.clear();
  m.names.clear();
  for (const Feature& f : features) {
    m.records.push_back({0, static_cast<std::int16_t>(f.colour)});
    m.names.push_back(f.name);
    m.records.insert(m.records.end(), f.points.begin(), f.points.end());
  }
  m.records.push_back({0, 0});
  m.names.emplace_back("Labels follow");
  return m;
}

// "[Road/4] 5,5 6,6 [Labels follow/0]": the table with each header's name and colour.
inline std::string Shape(const EditorMap& m) {
  std::ostringstream out;
  int k = 0;
  for (int i = 1; i <= m.RecordCount(); ++i) {
    const Record r = m.At(i);
    if (i > 1) out << ' ';
    if (r.IsMarker())
      out << '[' << m.Name(++k) << '/' << r.y << ']';
    else
      out << r.x << ',' << r.y;
  }
  return out.str();
}

// The invariants every command keeps, and the position resting on a point.
inline void ExpectSound(const Session& s, const char* where) {
  EXPECT_EQ(s.Map().CheckInvariants(), "") << where;
  if (s.Map().HasPoints()) {
    EXPECT_TRUE(s.Map().IsPoint(s.Position().record)) << where << " record " << s.Position().record;
    EXPECT_EQ(s.Position().feature, s.Map().FeatureOf(s.Position().record)) << where;
  }
}

}  // namespace editor
