/*
 * Looks up, for an error kind, the text to show the operator, how the editor goes on afterwards
 * and whether files are to be closed. The lookup changes nothing itself: the caller has to act on
 * all three fields.
 */
#include "editor/ui/errors.h"

namespace editor {

ErrorReaction ReactionTo(ErrorKind kind, const std::string& file_name) {
  switch (kind) {
    case ErrorKind::kDeviceIo:
      return {"  I/O-error-User-logoff", AfterError::kRetry};
    case ErrorKind::kCommBufferOverflow:
      return {"  Comm-buffer-overflow", AfterError::kRetry};
    case ErrorKind::kFileNotFound:
      // The one reply that uses `file_name`. Replies that leave out the third value, unlike this
      // one, keep close_files at its default of false.
      return {"  file-" + file_name + "-not-found", AfterError::kContinue, true};
    case ErrorKind::kInputPastEnd:
    case ErrorKind::kBadFileName:
    case ErrorKind::kBadFileNumber:
    case ErrorKind::kFileAlreadyOpen:
      return {"", AfterError::kContinue};
    case ErrorKind::kPermissionDenied:
      return {" WRITE PROTECTED!...", AfterError::kContinue};
    case ErrorKind::kPathNotFound:
      return {"Wrong Path!", AfterError::kContinue};
    case ErrorKind::kDiskNotReady:
      return {"no disk!", AfterError::kContinue};
    case ErrorKind::kSyntax:
      return {"SYNTAX-error  Error beyond repair. Number = 2", AfterError::kResume, true};
    default:  // every other error is beyond repair
      break;
  }
  return {"Error beyond repair. Number = " + std::to_string(static_cast<int>(kind)),
          AfterError::kResume, true};
}

}  // namespace editor
