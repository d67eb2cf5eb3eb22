// Run-time errors of the editor and the one handler's table: what the operator is shown and
// how the editor goes on.
#pragma once

#include <stdexcept>
#include <string>

namespace editor {

// The classic error numbers, which "Error beyond repair. Number = " shows.
enum class ErrorKind : int {
  kSyntax = 2,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kFileAlreadyOpen = 55,
  kDeviceIo = 57,
  kInputPastEnd = 62,
  kBadFileName = 64,
  kCommBufferOverflow = 69,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kPathNotFound = 76,
  kOther = 255,
};

class EditorError : public std::runtime_error {
 public:
  explicit EditorError(ErrorKind kind, std::string detail = {})
      : std::runtime_error(detail), kind_(kind), detail_(std::move(detail)) {}
  ErrorKind Kind() const { return kind_; }
  int Number() const { return static_cast<int>(kind_); }
  const std::string& Detail() const { return detail_; }

 private:
  ErrorKind kind_;
  std::string detail_;
};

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
