// The run-time errors both programs raise where a failure happens. Each program's one error
// handler turns them into what the operator sees; the numbers are the classic ones the
// operator is shown ("OOOPS! ERR number", "Error beyond repair. Number = ").
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace common {

enum class ErrorKind : int {
  kSyntax = 2,
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDivisionByZero = 11,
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

class ProgramError : public std::runtime_error {
 public:
  ProgramError(ErrorKind kind, std::string detail = {})
      : std::runtime_error(detail), kind_(kind), detail_(std::move(detail)) {}
  ErrorKind Kind() const { return kind_; }
  int Number() const { return static_cast<int>(kind_); }
  // The file name for file errors, otherwise a short description.
  const std::string& Detail() const { return detail_; }

 private:
  ErrorKind kind_;
  std::string detail_;
};

}  // namespace common
