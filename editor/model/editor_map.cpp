/*
 * Holds the map's tables and funnels changes through primitives that can be logged and replayed.
 * Record, name and label changes all become a splice, which captures the elements it replaces
 * before it touches the table; header values and the compressed flag log their old and new values
 * instead. Apply runs a logged edit in either direction without logging it again. The feature
 * lookups scan the record table on each call, so no index has to be kept in step with the changes.
 */
#include "editor/model/editor_map.h"

#include <algorithm>

namespace editor {

namespace {

template <typename T>
void Replace(std::vector<T>& table, std::size_t pos, std::size_t remove,
             const std::vector<T>& add) {
  // The position is clipped first, so the subtraction below cannot wrap around.
  pos = std::min(pos, table.size());
  remove = std::min(remove, table.size() - pos);
  table.erase(table.begin() + static_cast<long>(pos),
              table.begin() + static_cast<long>(pos + remove));
  table.insert(table.begin() + static_cast<long>(pos), add.begin(), add.end());
}

// Turns a 1-based position into an offset; anything below 1 becomes the start of the table.
std::size_t Index(int one_based) {
  return one_based < 1 ? 0 : static_cast<std::size_t>(one_based - 1);
}

}  // namespace

Record EditorMap::At(int i) const {
  if (i < 1 || i > RecordCount()) return {};
  return data_.records[static_cast<std::size_t>(i - 1)];
}

std::string EditorMap::Name(int k) const {
  if (k < 1 || k > NameCount()) return {};
  return data_.names[static_cast<std::size_t>(k - 1)];
}

// The end marker counts as a header too: with header, point, point, end marker, record 3 is in
// feature 1 and record 4 gives 2.
int EditorMap::FeatureOf(int i) const {
  int f = 0;
  const int last = std::min(i, RecordCount());
  for (int j = 1; j <= last; ++j) f += At(j).IsMarker() ? 1 : 0;
  return f;
}

// Asking for the last name's number gives the end marker's record, since that is the last X = 0
// record.
int EditorMap::HeaderOf(int feature) const {
  int f = 0;
  for (int j = 1; j <= RecordCount(); ++j)
    if (At(j).IsMarker() && ++f == feature) return j;
  return 0;
}

// Expects i to be a point: the walk tests the record before i, not i itself.
int EditorMap::FeatureStart(int i) const {
  while (i > 1 && At(i - 1).IsPoint()) --i;
  return i;
}

// Also works from a header, and gives the header itself back when no point follows it.
int EditorMap::FeatureEnd(int i) const {
  while (i < RecordCount() && At(i + 1).IsPoint()) ++i;
  return i;
}

bool EditorMap::HasPoints() const {
  return std::any_of(data_.records.begin(), data_.records.end(),
                     [](const Record& r) { return r.IsPoint(); });
}

// On entry only the size of `before` matters, as the number of elements to remove. The real
// elements are copied in before the replacement, and the clipped position is stored, so the logged
// edit matches exactly what happened and can be reversed.
template <typename T>
void EditorMap::DoSplice(std::vector<T>& table, Splice<T> s) {
  s.pos = std::min(s.pos, table.size());
  const std::size_t remove = std::min(s.before.size(), table.size() - s.pos);
  s.before.assign(table.begin() + static_cast<long>(s.pos),
                  table.begin() + static_cast<long>(s.pos + remove));
  Replace(table, s.pos, remove, s.after);
  if (log_ != nullptr) log_->push_back(std::move(s));
}

void EditorMap::InsertRecords(int at, const std::vector<Record>& records) {
  DoSplice(data_.records, Splice<Record>{Index(at), {}, records});
}

void EditorMap::RemoveRecords(int at, int count) {
  if (count <= 0) return;
  // The blank records only carry the count; DoSplice overwrites them with the removed ones and
  // clips a count that runs past the table's end.
  DoSplice(data_.records,
           Splice<Record>{Index(at), std::vector<Record>(static_cast<std::size_t>(count)), {}});
}

void EditorMap::SetRecord(int i, Record r) {
  if (i < 1 || i > RecordCount()) return;
  // One record out and one in, so no later record changes its index.
  DoSplice(data_.records, Splice<Record>{Index(i), {Record{}}, {r}});
}

void EditorMap::InsertName(int k, const std::string& name) {
  DoSplice(data_.names, Splice<std::string>{Index(k), {}, {name}});
}

void EditorMap::RemoveName(int k) {
  if (k < 1 || k > NameCount()) return;
  DoSplice(data_.names, Splice<std::string>{Index(k), {std::string()}, {}});
}

void EditorMap::InsertLabel(int k, const Label& label) {
  DoSplice(data_.labels, Splice<Label>{Index(k), {}, {label}});
}

void EditorMap::RemoveLabel(int k) {
  if (k < 1 || k > LabelCount()) return;
  DoSplice(data_.labels, Splice<Label>{Index(k), {Label{}}, {}});
}

void EditorMap::SetLabel(int k, const Label& label) {
  if (k < 1 || k > LabelCount()) return;
  DoSplice(data_.labels, Splice<Label>{Index(k), {Label{}}, {label}});
}

// A line outside the header is ignored and leaves no log entry, which is why Apply can index the
// header without a check.
void EditorMap::SetHeaderValue(std::size_t line, double value) {
  if (line >= data_.header.lines.size()) return;
  HeaderChange c{line, data_.header.lines[line].value, value};
  data_.header.lines[line].value = value;
  if (log_ != nullptr) log_->push_back(c);
}

void EditorMap::SetCompressed(bool on) {
  CompressedChange c{data_.compressed, on};
  data_.compressed = on;
  if (log_ != nullptr) log_->push_back(c);
}

// Positions refer to the table as it stood when the edit was made, so a series must be undone
// newest first and redone oldest first.
void EditorMap::Apply(const Edit& edit, bool forwards) {
  auto swap = [forwards](auto& table, const auto& s) {
    // If two elements were replaced by three, redo removes two and inserts three, and undo removes
    // three and puts the two back.
    Replace(table, s.pos, forwards ? s.before.size() : s.after.size(),
            forwards ? s.after : s.before);
  };
  if (const auto* r = std::get_if<Splice<Record>>(&edit)) {
    swap(data_.records, *r);
  } else if (const auto* n = std::get_if<Splice<std::string>>(&edit)) {
    swap(data_.names, *n);
  } else if (const auto* l = std::get_if<Splice<Label>>(&edit)) {
    swap(data_.labels, *l);
  } else if (const auto* h = std::get_if<HeaderChange>(&edit)) {
    data_.header.lines[h->line].value = forwards ? h->after : h->before;
  } else if (const auto* c = std::get_if<CompressedChange>(&edit)) {
    data_.compressed = forwards ? c->after : c->before;
  }
}

std::string EditorMap::CheckInvariants() const {
  if (data_.records.empty()) return "the point table is empty";
  const Record last = data_.records.back();
  if (last.x != 0 || last.y != 0) return "the last record is not the end marker (0, 0)";
  const auto markers = std::count_if(data_.records.begin(), data_.records.end(),
                                     [](const Record& r) { return r.IsMarker(); });
  // The end marker is counted and so needs a name as well: a map with two features has three
  // names.
  if (markers != NameCount())
    return "there are " + std::to_string(markers) + " X = 0 records but " +
           std::to_string(NameCount()) + " names";
  if (data_.records.size() > mapfile::kEditorMaxRecords) return "more than 18000 records";
  if (data_.names.size() > mapfile::kEditorMaxNames) return "more than 1900 names";
  if (data_.labels.size() > mapfile::kEditorMaxLabels) return "more than 199 labels";
  return {};
}

}  // namespace editor
