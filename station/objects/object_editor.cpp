/*
 * Lets the operator add an object or change a station by answering a series of prompts. AddObject
 * and EditStation fill the shared work_record, pass it through EditRecord and go on to Apply only
 * when the answer is "Y"; EnterOwnPosition changes the position alone and applies it without
 * asking. Records are 80 characters with columns counted from 1: name at 1, time stamp at 19,
 * position at 26, symbol at 44 and comment from 45. Index 0 is the own station, which has its own
 * transmit timing besides the object timers.
 */
#include "station/objects/object_editor.h"

#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/cursor/cursor_math.h"
#include "station/cursor/position_entry.h"
#include "station/df/df_fields.h"
#include "station/objects/record_fields.h"
#include "station/symbols/symbol_menu.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

// With 20 seconds a round, an unanswered question gives up after 99 * 20 = 1980 seconds, or 33
// minutes.
constexpr int kConfirmRounds = 99;
constexpr double kConfirmWait_s = 20;
constexpr double kObjectSoon_s = 5;

std::string CourseDigits(double value) {
  return ThreeDigits(std::to_string(static_cast<int>(std::lround(std::fabs(value)))));
}

}  // namespace

ObjectPositionEditor::ObjectPositionEditor(EditorEnv env, Screen& screen, CursorCommands& cursor,
                                           EditApplier& applier, DfInputs& df)
    : env_(env), screen_(screen), cursor_(cursor), applier_(applier), df_(df) {}

double ObjectPositionEditor::Now() const {
  return screen_.Platform().clock->SecondsSinceMidnight();
}

void ObjectPositionEditor::Preview(const common::Record80& record) {
  const int r = screen_.Rows();
  // The label takes 6 columns and the record 74, which together fill an 80-column row.
  screen_.PrintAt(r - 1, 1, " POS: " + std::string(record.Mid(1, 74)));
  const PixelRows& px = screen_.Px();
  screen_.Box(0, px.status_top, 639, px.status_bottom, 11);
  screen_.Present();
}

// ---- Edit record ------------------------------------------------------------------------------

std::string ObjectPositionEditor::GameMove(common::Record80& record) {
  // In game mode the move text takes the whole comment field, columns 45 to 80, and no questions
  // are asked: the "Y" returned at the end stands in for the confirmation.
  record.PutField(45, 36, "Move #" + common::FormatNumber(own_moves_ + 1));
  Tables& t = env_.tables;
  for (int i = 1; i <= std::min(t.p_count, kMaxEntries); ++i) {
    common::Record80& e = t.plist[static_cast<std::size_t>(i)];
    // The '+' is taken from all listed objects, and EditStation then sets it again on the one
    // being moved. The loop starts at 1, so the own station keeps its mark.
    if (e.At(18) == '+') e.PutChar(18, '*');
  }
  screen_.PrintAt(2, 20, "My Move #" + common::FormatNumber(own_moves_));
  screen_.PrintAt(2, 35, "His #" + common::FormatNumber(opponent_moves_));
  const double h = screen_.Px().h;
  screen_.Box(148, h, 360, 2 * h, colour::kYellow);
  return "Y";
}

// Returns the column where the comment starts. Course, slash, speed and slash fill columns 45 to
// 52, as in "090/012/", so the comment moves to 53 once either value is typed. With two empty
// answers the record and the given start stay unchanged.
int ObjectPositionEditor::CourseAndSpeed(common::Record80& record, int start) {
  double course = 0, speed = 0;
  RecordCourseSpeed(record, course, speed);
  const std::string c = screen_.AskText("Enter new COURSE (" + CourseDigits(course) + ")");
  if (!c.empty()) {
    record.Put(45, ThreeDigits(c) + "/");
    start = 53;
  }
  Preview(record);
  const std::string s = screen_.AskText("Enter new SPEED  (" + CourseDigits(speed) + ")");
  if (!s.empty()) {
    record.Put(48, "/" + ThreeDigits(s) + "/");
    start = 53;
  }
  return start;
}

int ObjectPositionEditor::Area(common::Record80& record) {
  const AreaSizes size = AreaSizesOf(env_.view);
  if (size.truncated) {
    screen_.ShowLongMessage("WARNING:  Size truncated to 400 miles. ", colour::kYellow);
    screen_.Alert(1);
  }
  int shape = AreaShape(screen_.AskKey("Type of AREA:  Box, Circle, Line, or Triangle"));
  // For shape 1 and for an unknown key (-1) the fill question is not asked at all.
  const bool fill = shape != 1 && shape != -1 && screen_.AskKey("Fill it with color [N]") == "Y";
  if (shape == 1) {
    // Shape 1 has no filled form; its second code, 6, tells on which side of the centre the cursor
    // lies. For the other shapes, adding 5 means filled.
    if (env_.view.centre_longitude - env_.view.cursor_longitude < 0) shape = 6;
  } else if (fill) {
    shape += 5;
  }
  // The colour must be one the map can draw.
  int colour = -1;
  while (colour < 0) {
    colour = AreaColour(screen_.AskText("Select color.  (0 to 8 are dim, 9 to 15 are bright)"));
  }
  std::string columns = AreaColumns(shape < 0 ? 0 : shape, size.a, colour, size.b);
  // An unknown shape key keeps the three characters already at column 45, while the colour and the
  // rest of the columns are still replaced.
  if (shape < 0) columns.replace(0, 3, record.Mid(45, 3));
  record.Put(45, columns);
  return 53;
}

void ObjectPositionEditor::Comment(common::Record80& record, int start) {
  const bool df = record.At(44) == '\\';
  std::string prompt = "Enter new / modified comments ";
  if (df) {
    prompt += "for  this  Direction Finder";
    // For a direction finder the comment starts at 61, whatever start was passed in, which leaves
    // 20 characters up to column 80.
    start = 61;
  } else {
    prompt += start != 45 ? "(or hit CR if same)" : "(or hit CR)";
  }
  const std::string typed = screen_.AskTextAsTyped(prompt);
  // A comment that begins with PHG belongs at column 45, so it replaces the course and speed
  // columns.
  if (common::Upper(common::Left(typed, 3)) == "PHG") start = 45;
  // An empty answer writes the old text back from the same column, which leaves the comment as it
  // was.
  const std::string comment = typed.empty() ? std::string(record.From(start)) : typed;
  record.PutField(start, 80 - start + 1, comment);
}

// ENTER takes the current stamp and S leaves columns 19 onwards alone; other input goes through
// TypedStamp.
void ObjectPositionEditor::DayTime(common::Record80& record) {
  const std::string typed = screen_.AskTextAsTyped(
      "Enter DAY-TIME (DDHHMM). ENTER if now, S if SAME, (End with z if ZULU)");
  if (typed.empty()) {
    record.Put(19, env_.stamps.time_stamp);
  } else if (common::Upper(typed) != "S") {
    record.Put(19, TypedStamp(typed));
  }
}

std::string ObjectPositionEditor::WaitKey(double seconds) {
  platform::Platform& p = screen_.Platform();
  const double start = p.clock->SecondsSinceMidnight();
  for (;;) {
    const std::string key = p.keyboard->ReadKey();
    if (!key.empty()) return common::Upper(key);
    // The clock returns to 0 at midnight. The absolute difference then becomes very large, for
    // example 5 - 86390, so the wait ends early instead of lasting until the next evening.
    if (std::fabs(p.clock->SecondsSinceMidnight() - start) > seconds) return {};
    screen_.Present();
    p.clock->Idle();
  }
}

// A timeout or a key other than Y and N sounds the alert and asks again. Running out of rounds
// counts as "N", so an unattended station does not apply a half-finished edit.
std::string ObjectPositionEditor::Confirm() {
  for (int round = 0; round < kConfirmRounds; ++round) {
    screen_.ShowNotice(kConfirmQuestion);
    const std::string key = WaitKey(kConfirmWait_s);
    if (key == "Y" || key == "N") return key;
    screen_.Alert(1);
  }
  return "N";
}

std::string ObjectPositionEditor::EditRecord(common::Record80& record) {
  if (env_.settings.game_mode) return GameMove(record);
  record.Put(11, env_.stamps.day_time_field);
  Preview(record);
  const std::optional<char> symbol =
      SymbolMenu([this](std::string_view prompt) { return screen_.AskKey(prompt); });
  if (symbol) record.PutChar(44, *symbol);
  // Must come after the symbol is stored, because the start is worked out from the record and the
  // symbol decides which questions follow. An area ('l') is asked for shape and colour in place of
  // course and speed.
  int start = CommentStart(record);
  const char sym = record.At(44);
  if (sym == 'l') {
    start = Area(record);
  } else {
    start = CourseAndSpeed(record, start);
  }
  if (sym == '\\') {
    df_.EnterDfBearingInto(record);
    start = 53;
  }
  Preview(record);
  Comment(record, start);
  Preview(record);
  record.PutChar(10, '%');
  DayTime(record);
  Preview(record);
  return Confirm();
}

// ---- The commands -----------------------------------------------------------------------------

void ObjectPositionEditor::Apply(int index) {
  // Takes its text from work_record, so the caller must have finished that first. The short
  // interval and the timer set to now make the change go out soon; for index 0 the position timing
  // is set in the same way.
  Tables& t = env_.tables;
  applier_.ApplyEdit(index, env_.loop.work_record);
  const auto i = static_cast<std::size_t>(index);
  t.object_intervals[i] = kObjectSoon_s;
  t.object_timers[i] = Now();
  if (index == 0) {
    env_.settings.position_interval_s = kObjectSoon_s;
    env_.transmit.position_due_s = Now();
  }
  t.kept.hooked_station = -1;
  cursor_.ShowStation(index);
}

void ObjectPositionEditor::AddObject() {
  // The pending position is the cursor's, as the cursor last drew it.
  std::string start = env_.cursor.pending_position;
  // A full position is 18 characters, columns 26 to 43. With another length the text is built from
  // the cursor's coordinates instead.
  if (start.size() != 18) {
    start = CursorPositionText(env_.view.cursor_latitude, env_.view.cursor_longitude);
  }
  const std::string position = EnterPosition(screen_, start);
  screen_.ShowNotice(kAddObjectQuestion);
  const std::string name(common::Trim(screen_.ReadLine()));
  if (name.empty()) return;
  // The name must be exactly nine characters, or the fields behind it would shift. The '+' then
  // lands on column 18, the position on 26 and the "/" of "/object" on 44 as the first symbol.
  const std::string name9 = common::PadRight(common::Left(name, 9), 9);
  common::Record80& work = env_.loop.work_record;
  work.Assign(name9 + " " + env_.stamps.day_time_field + "+" + env_.stamps.time_stamp + position +
              "/object");
  if (EditRecord(work) != "Y") return;
  std::string label;
  // The table entry is made only after the "Y", so a cancelled object leaves no entry behind.
  const int index = AddStation(env_.tables, name9, env_.stamps.day_hour_minute, label);
  env_.tables.kept.current_station = index;
  env_.loop.current_index = index;
  Apply(index);
}

void ObjectPositionEditor::EditStation(int index, const std::string& pending_position) {
  Tables& t = env_.tables;
  if (index < 0 || index > std::min(t.p_count, kMaxEntries)) return;
  common::Record80& work = env_.loop.work_record;
  work = t.plist[static_cast<std::size_t>(index)];
  // Without a pending position the station keeps the one in its record.
  if (!pending_position.empty()) work.Put(26, common::Left(pending_position, 18));
  common::Record80 copy = work;
  const std::string answer = EditRecord(copy);
  // The edited text reaches work_record whatever the answer was; a refusal or locked inputs only
  // skip Apply.
  work = copy;
  if (answer != "Y" || env_.settings.inputs_locked) return;
  if (index != 0) work.PutChar(18, '+');
  if (index == 0) env_.cursor.first_run_prompt_pending = false;
  t.kept.current_station = index;
  Apply(index);
}

void ObjectPositionEditor::EnterOwnPosition() {
  common::Record80& work = env_.loop.work_record;
  work = env_.tables.plist[0];
  // Only the position columns change; symbol, comment and time stamp stay as they are in entry 0.
  work.Put(26, EnterPosition(screen_, std::string(work.Mid(26, 18))));
  env_.cursor.first_run_prompt_pending = false;
  env_.tables.kept.current_station = 0;
  Apply(0);
}

}  // namespace station
