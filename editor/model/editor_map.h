// The map the editor holds: the map file model with 1-based access (record 1 is the first
// record, name k belongs to the k-th X = 0 record, label 1 is the first label), the editor's
// table limits, and a small set of primitive changes. Every change goes through those
// primitives so that, while a change log is attached, each one is recorded and can be undone.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "mapfile/map_file.h"

namespace editor {

using mapfile::Label;
using mapfile::Record;

// One primitive change: at `pos` (0-based), the elements `before` were replaced by `after`.
template <typename T>
struct Splice {
  std::size_t pos = 0;
  std::vector<T> before;
  std::vector<T> after;
};

struct HeaderChange {
  std::size_t line = 0;
  double before = 0;
  double after = 0;
};

struct CompressedChange {
  bool before = false;
  bool after = false;
};

using Edit = std::variant<Splice<Record>, Splice<std::string>, Splice<Label>, HeaderChange,
                          CompressedChange>;

class EditorMap {
 public:
  EditorMap() : EditorMap(mapfile::NewMap(0, 0, 1)) {}
  explicit EditorMap(mapfile::MapData data) : data_(std::move(data)) {}

  const mapfile::MapData& Data() const { return data_; }
  const mapfile::Header& Header() const { return data_.header; }
  double DotsPerDegree() const { return data_.header.DotsPerDegree(); }
  bool Compressed() const { return data_.compressed; }

  int RecordCount() const { return static_cast<int>(data_.records.size()); }
  // Record i, 1..N; outside that range an end marker is returned (never a point).
  Record At(int i) const;
  bool IsPoint(int i) const { return At(i).IsPoint(); }
  int NameCount() const { return static_cast<int>(data_.names.size()); }
  // Name k, 1..name count; "" outside.
  std::string Name(int k) const;
  int LabelCount() const { return static_cast<int>(data_.labels.size()); }
  const Label& LabelAt(int k) const { return data_.labels.at(static_cast<std::size_t>(k - 1)); }

  // The feature index (1-based) of record i: the number of X = 0 records before it, plus one
  // when i itself is a header.
  int FeatureOf(int i) const;
  // Record index of the header of feature k; 0 when there is none.
  int HeaderOf(int feature) const;
  // First point of the feature that record i belongs to (the record after its header).
  int FeatureStart(int i) const;
  // Last point of the feature that record i belongs to.
  int FeatureEnd(int i) const;
  bool HasPoints() const;

  // Primitives (1-based positions). Insert puts the new elements at `at`, `at + 1`, ...
  void InsertRecords(int at, const std::vector<Record>& records);
  void RemoveRecords(int at, int count);
  void SetRecord(int i, Record r);
  void InsertName(int k, const std::string& name);
  void RemoveName(int k);
  void InsertLabel(int k, const Label& label);
  void RemoveLabel(int k);
  void SetLabel(int k, const Label& label);
  void SetHeaderValue(std::size_t line, double value);
  void SetCompressed(bool on);

  // Attaches a log that each primitive appends to; nullptr detaches.
  void SetLog(std::vector<Edit>* log) { log_ = log; }
  // Applies an edit forwards (redo) or backwards (undo), without logging.
  void Apply(const Edit& edit, bool forwards);

  // "" when the map keeps the invariants: at least one record, the last record is the end
  // marker (0, 0), one name per X = 0 record, and the editor's table limits. Otherwise the
  // first broken one, in words.
  std::string CheckInvariants() const;

 private:
  template <typename T>
  void DoSplice(std::vector<T>& table, Splice<T> s);

  mapfile::MapData data_;
  std::vector<Edit>* log_ = nullptr;
};

}  // namespace editor
