// Run-time errors of the station program. Any routine that fails throws a StationError where
// the failure happens; the one error recovery handler of the main loop turns it into the
// reaction the operator sees (retry, "-NotFound", the OOOPS prompt, ...).
#pragma once

#include <stdexcept>
#include <string>

namespace station {

// The classic error numbers, which the operator sees in "OOOPS! ERR number".
enum class ErrorKind : int {
  kSyntax = 2,
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDivisionByZero = 11,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kInputPastEnd = 62,
  kBadFileName = 64,
  kDeviceIo = 57,
  kCommBufferOverflow = 69,
  kPathNotFound = 76,
  kOther = 255,
};

class StationError : public std::runtime_error {
 public:
  StationError(ErrorKind kind, std::string file_or_detail = {})
      : std::runtime_error(file_or_detail), kind_(kind), detail_(std::move(file_or_detail)) {}
  ErrorKind Kind() const { return kind_; }
  int Number() const { return static_cast<int>(kind_); }
  // The file name for file errors, otherwise a short description.
  const std::string& Detail() const { return detail_; }

 private:
  ErrorKind kind_;
  std::string detail_;
};

}  // namespace station
