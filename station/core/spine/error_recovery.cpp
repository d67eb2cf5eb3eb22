/*
 * Turns a caught exception into a Reaction that tells the caller how to go on. An error kind with
 * a row in Find's table shows at most a short text on row 1 and lets the loop go on; other kinds
 * and library exceptions end in Fatal, which waits for the operator's answer. Both paths go
 * through FirstSteps first, so an error is recorded and counted even when nothing is shown. The
 * handler works on the same state as the main loop, which clears last_error at the start of its
 * next pass.
 */
#include "station/core/spine/error_recovery.h"

#include <algorithm>
#include <new>

#include "common/number_text.h"

namespace station {

// One row of the reaction table: what is shown at row 1 column 52 and how the loop goes on.
struct ErrorRecovery::Entry {
  ErrorKind kind;
  bool sounds;  // alert 3 before the action
  // A plain function pointer, so the lambdas in the table capture nothing and reach the handler
  // through self.
  Reaction (*act)(ErrorRecovery& self, const StationError& error);
};

namespace {

constexpr int kShortRow = 1;
constexpr int kShortColumn = 52;

// The short texts go to row 1 column 52; a longer one starts further left so it is seen whole.
int ShortTextColumn(const std::string& text) {
  // Up to 29 characters start at column 52; the 37 of the SUBDIRECTORIES text start at 81 - 37 =
  // 44 and end at column 80. The cast keeps the subtraction signed, so a text over 80 characters
  // gives 0 or less and is raised to column 1.
  return std::max(1, std::min(kShortColumn, 81 - static_cast<int>(text.size())));
}

}  // namespace

ErrorRecovery::ErrorRecovery(Screen& screen) : screen_(screen), state_(screen.State()) {}

// Returns nullptr for a kind without a row, which sends Handle to Fatal. The table is static, so
// the returned pointer stays valid after the call.
const ErrorRecovery::Entry* ErrorRecovery::Find(ErrorKind kind) {
  static const Entry kTable[] = {
      {ErrorKind::kDeviceIo, false,
       [](ErrorRecovery& self, const StationError&) {
         self.ShowShort("  I/O-glitch-");
         return Reaction::kRetry;
       }},
      {ErrorKind::kCommBufferOverflow, false,
       [](ErrorRecovery& self, const StationError&) {
         if (!self.state_.settings.gps_on_second_port) {
           self.ShowShort(" Comm-buffer-overflow");
         }
         // Only this activity text is cleared; another one stays as it was.
         if (self.state_.loop.activity == "TNCcomms") self.state_.loop.activity.clear();
         return Reaction::kContinue;
       }},
      {ErrorKind::kFileNotFound, true,
       [](ErrorRecovery& self, const StationError& e) {
         return self.ShowFileError(e, "-NotFound");
       }},
      {ErrorKind::kBadFileNumber, true,
       [](ErrorRecovery& self, const StationError& e) { return self.ShowFileError(e, "-Bad#"); }},
      {ErrorKind::kBadFileName, true,
       [](ErrorRecovery& self, const StationError& e) {
         return self.ShowFileError(e, "-BadName");
       }},
      {ErrorKind::kInputPastEnd, true,
       [](ErrorRecovery&, const StationError&) { return Reaction::kContinue; }},
      {ErrorKind::kPathNotFound, true,
       [](ErrorRecovery& self, const StationError&) {
         self.ShowShort("ERROR! Check your KOVA SUBDIRECTORIES");
         return Reaction::kContinue;
       }},
  };
  for (const Entry& entry : kTable) {
    if (entry.kind == kind) return &entry;
  }
  return nullptr;
}

void ErrorRecovery::FirstSteps(int number, bool sounds) {
  state_.loop.last_error = number;
  ++state_.loop.errors_trapped;
  screen_.Platform().text->Locate(kShortRow, kShortColumn);
  if (sounds) screen_.Alert(3);
}

Reaction ErrorRecovery::ShowFileError(const StationError& error, const char* suffix) {
  ShowShort(error.Detail() + suffix);
  return Reaction::kContinue;
}

void ErrorRecovery::ShowShort(const std::string& text) {
  screen_.PrintAt(kShortRow, ShortTextColumn(text), text);
}

Reaction ErrorRecovery::Handle(const StationError& error) {
  const Entry* entry = Find(error.Kind());
  // A kind without a row sounds the alert too.
  FirstSteps(error.Number(), entry ? entry->sounds : true);
  if (entry) return entry->act(*this, error);
  return Fatal(error.Number(), error.Kind() == ErrorKind::kOutOfMemory,
               error.Kind() == ErrorKind::kSyntax, error.Detail());
}

Reaction ErrorRecovery::HandleUnexpected(const std::exception& error) {
  // The pointer form of dynamic_cast yields nullptr for another exception type, where the
  // reference form would throw.
  const bool out_of_memory = dynamic_cast<const std::bad_alloc*>(&error) != nullptr;
  const int number = static_cast<int>(out_of_memory ? ErrorKind::kOutOfMemory : ErrorKind::kOther);
  FirstSteps(number, true);
  return Fatal(number, out_of_memory, false, error.what());
}

Reaction ErrorRecovery::Fatal(int number, bool out_of_memory, bool syntax,
                              const std::string& detail) {
  const LoopState& loop = state_.loop;
  const double h = screen_.Px().h;
  screen_.PrintAt(2, 1, "***");
  screen_.Platform().graphics->FilledBox(0, 11 * h, 639, 18 * h, colour::kRed);
  // Counts the lines printed, so the prompt follows them after one blank row. At most three are
  // used (syntax, state, detail: rows 13 to 15), which puts the prompt on row 17 and the answer on
  // row 18, the last row RestoreAfterResume blanks.
  int row = 13;
  if (out_of_memory) {
    screen_.PrintAt(row++, 2, "OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...", colour::kText,
                    colour::kRed);
  } else {
    if (syntax) screen_.PrintAt(row++, 2, "SYNTAX-error", colour::kText, colour::kRed);
    screen_.PrintAt(row++, 2,
                    "LM,PM:" + common::FormatPrinted(loop.last_index) +
                        common::FormatPrinted(loop.current_index) + "A$:" + loop.last_key +
                        "  C$:" + loop.activity + "  ES$" + loop.activity_detail,
                    colour::kText, colour::kRed);
    if (!detail.empty()) screen_.PrintAt(row++, 2, detail, colour::kText, colour::kRed);
  }
  screen_.PrintAt(
      row + 1, 2,
      "OOOPS! ERR number " + common::FormatNumber(number) + "  Hit ENTER to resume or Q to Quit",
      colour::kText, colour::kRed);
  screen_.Platform().text->Locate(row + 2, 2);
  const std::string answer = screen_.ReadLine();
  if (!answer.empty()) return Reaction::kQuit;
  // Must follow the printing above, because it resets the index and activity texts shown there.
  RestoreAfterResume();
  return Reaction::kResumeLoop;
}

// The loop starts over from a clean pass: no key half dispatched, no update half applied, the
// red box gone, the bottom rows showing the set-up again.
void ErrorRecovery::RestoreAfterResume() {
  LoopState& loop = state_.loop;
  loop.pending_key.clear();
  // KeyboardStep would otherwise take a command left here as its next key.
  loop.pending_command.clear();
  loop.updated = false;
  loop.current_index = -1;
  loop.activity.clear();
  loop.activity_detail.clear();
  const double h = screen_.Px().h;
  screen_.Platform().graphics->FilledBox(0, 11 * h, 639, 18 * h, 0);
  for (int row = 12; row <= 18; ++row) screen_.BlankRow(row);
  screen_.DrawDeviceLine();
  // Only asks for the map; KeyboardStep has it redrawn at the next key that no table handler
  // takes.
  state_.screen.redraw_requested = true;
}

}  // namespace station
