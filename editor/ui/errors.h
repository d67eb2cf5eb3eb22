// Run-time errors of the editor and the one handler's table: what the operator is shown and
// how the editor goes on.
#pragma once

#include <string>

#include "common/program_error.h"

namespace editor {

// Errors the editor raises where a failure happens; the numbers are the classic ones that
// "Error beyond repair. Number = " shows.
using ErrorKind = common::ErrorKind;
using EditorError = common::ProgramError;

enum class AfterError {
  kRetry,     // try the operation again
  kContinue,  // go on after it
  kResume,    // wait for Enter, redraw and return to the main loop
};

struct ErrorReaction {
  std::string shown;  // "" when nothing is shown
  AfterError then = AfterError::kContinue;
  bool close_files = false;
};

ErrorReaction ReactionTo(ErrorKind kind, const std::string& file_name);

}  // namespace editor
