// The object and position editor: a station record changed by hand step by step (symbol,
// course and speed or an area's shape, size and colour, DF data, comment, time, and the
// cursor's position), shown on the preview row after every step and applied only once the
// operator confirms it. INPUTS AddOBJ makes a new object this way; the station options' Edit
// and Insert on the hooked station edit an entry; INPUTS MY Posit types the own position.
#pragma once

#include <string>

#include "common/fixed_text.h"
#include "station/core/links/command_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/clock_stamps.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/settings.h"
#include "station/cursor/cursor_links.h"
#include "station/cursor/cursor_state.h"
#include "station/maps/map_view.h"
#include "station/tables/tables_data.h"
#include "station/transmit/transmit_state.h"

namespace station {

// The station update step on an edited record, followed by the auto-track test.
class EditApplier {
 public:
  virtual ~EditApplier() = default;
  virtual void ApplyEdit(int index, const common::Record80& record) = 0;
};

struct EditorEnv {
  Tables& tables;
  Settings& settings;
  LoopState& loop;
  const MapView& view;
  CursorState& cursor;
  TransmitState& transmit;
  const ClockStamps& stamps;
};

inline constexpr const char* kConfirmQuestion = "New position report correct and accurate (y/n)";
inline constexpr const char* kAddObjectQuestion = "Enter callsign or object name to add";

class ObjectPositionEditor final : public ObjectEditor, public StationEditor {
 public:
  // Everything given must outlive the editor.
  ObjectPositionEditor(EditorEnv env, Screen& screen, CursorCommands& cursor, EditApplier& applier,
                       DfInputs& df);

  // Edits `record` in place; "Y" when the operator accepted it, "N" or "" otherwise.
  std::string EditRecord(common::Record80& record);

  // --- ObjectEditor ---
  void AddObject() override;
  void EnterOwnPosition() override;
  // --- StationEditor ---
  void EditStation(int index, const std::string& pending_position) override;

 private:
  void Preview(const common::Record80& record);
  std::string GameMove(common::Record80& record);
  int CourseAndSpeed(common::Record80& record, int start);
  int Area(common::Record80& record);
  void Comment(common::Record80& record, int start);
  void DayTime(common::Record80& record);
  std::string Confirm();
  std::string WaitKey(double seconds);
  void Apply(int index);
  double Now() const;

  EditorEnv env_;
  Screen& screen_;
  CursorCommands& cursor_;
  EditApplier& applier_;
  DfInputs& df_;
  int own_moves_ = 0;
  int opponent_moves_ = 0;
};

}  // namespace station
