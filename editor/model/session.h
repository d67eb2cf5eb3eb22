// The map being edited with its editing position and its undo history.
//
// Every change to the map is one Command: the primitive edits it made plus the editing
// position before and after, kept on the UndoStack. The stack remembers where the map was last
// saved, so the modification count (the number the Quit and Load questions show) is the
// stack's distance from that point: undoing back to the saved state leaves nothing to save.
#pragma once

#include <string>
#include <vector>

#include "editor/model/editor_map.h"

namespace editor {

// The record the editing commands act on ("MapPt#") and its feature ("Fture#").
struct EditPosition {
  int record = 2;
  int feature = 1;
  friend bool operator==(const EditPosition&, const EditPosition&) = default;
};

struct Command {
  std::string name;
  std::vector<Edit> edits;
  EditPosition before;
  EditPosition after;
};

class UndoStack {
 public:
  void Push(Command command);
  // The command undone or redone, or nullptr when there is none.
  const Command* Undo(EditorMap& map);
  const Command* Redo(EditorMap& map);
  bool CanUndo() const { return top_ > 0; }
  bool CanRedo() const { return top_ < commands_.size(); }

  void MarkClean() { clean_ = static_cast<long>(top_); }
  // The map as it stands was never saved (and no undo will bring back the saved state).
  void MarkUnsaved() { clean_ = -1; }
  std::string TopName() const;
  // Forgets the history (a newly loaded map).
  void Reset();
  // How many commands lie between the map as shown and the map as last saved (or loaded).
  int ModificationCount() const;

 private:
  std::vector<Command> commands_;
  std::size_t top_ = 0;  // commands_[0..top_) are done
  long clean_ = 0;       // top_ at the last save; -1 when that state can no longer be reached
};

class Session {
 public:
  Session() = default;
  explicit Session(mapfile::MapData data) : map_(std::move(data)) { NormalisePosition(); }

  const EditorMap& Map() const { return map_; }
  EditorMap& MutableMap() { return map_; }
  EditPosition& Position() { return position_; }
  const EditPosition& Position() const { return position_; }
  UndoStack& Undo() { return undo_; }
  const UndoStack& Undo() const { return undo_; }
  int ModificationCount() const { return undo_.ModificationCount(); }

  // Replaces the map (load or new map): the history starts afresh and the map counts as saved
  // unless `modified` (a file that had to be mended while loading).
  void Replace(mapfile::MapData data, bool modified = false);

  bool UndoLast();
  bool RedoNext();
  // The name of the command the next Undo would take back ("" when none).
  std::string UndoName() const;

  // Keeps the position on a point: within records 2..N-1 if possible, stepped forwards (or,
  // at the end, backwards) off a header; the feature follows the record.
  void NormalisePosition();

 private:
  friend class Change;
  EditorMap map_;
  EditPosition position_;
  UndoStack undo_;
};

// One command in progress: the primitives made through Map() are logged; Commit puts them on
// the undo stack as one command, and a Change dropped without Commit takes them back.
class Change {
 public:
  Change(Session& session, std::string name);
  ~Change();
  Change(const Change&) = delete;
  Change& operator=(const Change&) = delete;

  EditorMap& Map() { return session_.map_; }
  EditPosition& Position() { return session_.position_; }
  // Ends the command; a command that changed nothing is not kept (false).
  bool Commit();

 private:
  Session& session_;
  Command command_;
  bool done_ = false;
};

}  // namespace editor
