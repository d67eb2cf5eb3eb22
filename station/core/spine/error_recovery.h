// The one error recovery handler of the station program. Routines throw StationError where a
// failure happens; the main loop (and start-up) hand it here, and the reaction says how the
// loop goes on. platform::EndOfScript is never caught here: it ends the program.
#pragma once

#include <exception>
#include <string>

#include "station/core/screen/screen.h"
#include "station/core/state/errors.h"

namespace station {

enum class Reaction {
  kContinue,    // go on with the next step
  kRetry,       // run the failing step again (device I/O)
  kResumeLoop,  // the operator pressed ENTER at the OOOPS prompt: back to the top of the loop
  kQuit,        // the operator answered the OOOPS prompt with anything else
};

class ErrorRecovery {
 public:
  explicit ErrorRecovery(Screen& screen);

  Reaction Handle(const StationError& error);
  // Anything else that went wrong (a library exception): the OOOPS prompt, or out of memory.
  Reaction HandleUnexpected(const std::exception& error);

 private:
  struct Entry;
  static const Entry* Find(ErrorKind kind);
  void FirstSteps(int number, bool sounds);
  Reaction ShowFileError(const StationError& error, const char* suffix);
  void ShowShort(const std::string& text);
  Reaction Fatal(int number, bool out_of_memory, bool syntax, const std::string& detail);
  void RestoreAfterResume();

  Screen& screen_;
  ScreenEnv& state_;
};

}  // namespace station
