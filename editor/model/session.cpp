/*
 * Replays recorded edits on the map, backwards for undo and forwards for redo, and moves the
 * editing position with them. A Change lends its own edit list to the map as a log; Commit hands
 * the filled list to the undo stack, while destruction without Commit plays it back in reverse.
 * Loading a new map clears the history, because the old edits do not fit the new records.
 */
#include "editor/model/session.h"

namespace editor {

void UndoStack::Push(Command command) {
  // With three commands done and saved, one undo leaves top_ at 2 and clean_ at 3. The next push
  // cuts off the third command, so no step leads back to the save.
  if (clean_ > static_cast<long>(top_)) clean_ = -1;  // the saved state lay in the redo part
  commands_.resize(top_);
  commands_.push_back(std::move(command));
  top_ = commands_.size();
}

const Command* UndoStack::Undo(EditorMap& map) {
  if (top_ == 0) return nullptr;
  const Command& c = commands_[--top_];
  for (auto it = c.edits.rbegin(); it != c.edits.rend(); ++it) map.Apply(*it, false);
  return &c;
}

const Command* UndoStack::Redo(EditorMap& map) {
  if (top_ >= commands_.size()) return nullptr;
  const Command& c = commands_[top_++];
  for (const Edit& e : c.edits) map.Apply(e, true);
  return &c;
}

std::string UndoStack::TopName() const {
  return top_ > 0 ? commands_[top_ - 1].name : "";
}

void UndoStack::Reset() {
  commands_.clear();
  top_ = 0;
  clean_ = 0;
}

int UndoStack::ModificationCount() const {
  // The extra 1 keeps the count above zero even when top_ is 0, so a lost saved state still shows
  // as something to save.
  if (clean_ < 0) return static_cast<int>(top_) + 1;
  const long d = static_cast<long>(top_) - clean_;
  return static_cast<int>(d < 0 ? -d : d);
}

void Session::Replace(mapfile::MapData data, bool modified) {
  map_ = EditorMap(std::move(data));
  position_ = {2, 1};
  undo_.Reset();
  // A map mended while loading differs from the file on disk: no undo reaches the disk's state.
  if (modified) undo_.MarkUnsaved();
  NormalisePosition();
}

bool Session::UndoLast() {
  const Command* c = undo_.Undo(map_);
  if (c == nullptr) return false;
  position_ = c->before;
  NormalisePosition();
  return true;
}

bool Session::RedoNext() {
  const Command* c = undo_.Redo(map_);
  if (c == nullptr) return false;
  position_ = c->after;
  NormalisePosition();
  return true;
}

std::string Session::UndoName() const {
  return undo_.TopName();
}

void Session::NormalisePosition() {
  const int n = map_.RecordCount();
  int r = position_.record;
  if (r > n - 1) r = n - 1;
  if (r < 2) r = 2;
  if (!map_.IsPoint(r)) {
    int f = r;
    while (f < n && !map_.IsPoint(f)) ++f;
    if (map_.IsPoint(f)) {
      r = f;
    } else {
      int b = r;
      while (b > 1 && !map_.IsPoint(b)) --b;
      if (map_.IsPoint(b)) r = b;
    }
  }
  position_.record = r;
  position_.feature = map_.IsPoint(r) ? map_.FeatureOf(r) : 1;
}

Change::Change(Session& session, std::string name) : session_(session) {
  command_.name = std::move(name);
  command_.before = session_.position_;
  session_.map_.SetLog(&command_.edits);
}

Change::~Change() {
  // The log points into command_, so it is detached before the replay walks that list and before
  // the list is destroyed.
  session_.map_.SetLog(nullptr);
  if (done_) return;
  for (auto it = command_.edits.rbegin(); it != command_.edits.rend(); ++it)
    session_.map_.Apply(*it, false);
  session_.position_ = command_.before;
}

bool Change::Commit() {
  session_.map_.SetLog(nullptr);
  done_ = true;
  if (command_.edits.empty()) return false;
  command_.after = session_.position_;
  session_.undo_.Push(std::move(command_));
  return true;
}

}  // namespace editor
