// Today's report forms rewritten into the classic forms the decoder reads. Every rewrite keeps
// the columns of the classic form; what a classic form has no column for travels beside the
// line (the table character, the blanked digits, the telemetry line).
//
//   =4903.50N/07201.75W-Home                 ->  !4903.50N/07201.75W-Home
//   !4903.5 ND07201.7 W&iGate                ->  !4903.55N\07201.75W&iGate    overlay D
//   @092345z/5L!!<*e7>7P[                    ->  @092345z4903.50N/07201.75W>088/036
//   ;LEADER   *092345z4903.50N\07201.75Wk    ->  LEADER   *092345z4903.50N/07201.75Wk  table "\"
//   )AID#2!4903.50N/07201.75WA               ->  AID#2    *221530z4903.50N/07201.75WA
//   $GNRMC,...                               ->  $GNRMC,... (counted; the NMEA parser reads it)
//
// A classic line with nothing of today's forms in it is not touched (and not copied).
#pragma once

#include <string>
#include <string_view>

#include "station/channel/mic_e_current.h"
#include "station/channel/position_text.h"

namespace station::channel {

namespace form {
inline constexpr std::string_view kMicE = "Mic-E (current)";
inline constexpr std::string_view kMessagePosition = "position (=)";
inline constexpr std::string_view kPosition = "position (today's)";
inline constexpr std::string_view kObject = "object (;)";
inline constexpr std::string_view kItem = "item";
inline constexpr std::string_view kNmeaTalker = "NMEA talker";
// Parts a form may carry, counted beside it.
inline constexpr std::string_view kCompressed = "compressed position";
inline constexpr std::string_view kOverlay = "overlay table";
inline constexpr std::string_view kAmbiguity = "position ambiguity";
inline constexpr std::string_view kPrecision = "precision extension";
inline constexpr std::string_view kTelemetry = "comment telemetry";
}  // namespace form

struct InfoRewrite {
  std::string_view kind;  // the form, or empty for a classic form left alone
  bool bad = false;       // a form of today's channel that could not be read: left alone
  std::string info;       // the classic information field (kind set, not bad)
  bool compressed = false;
  PositionMarks marks;
  CommentExtras extras;
  CurrentMicE mic_e;  // valid for the current Mic-E form

  bool Rewritten() const { return !kind.empty() && !bad; }
};

// `destination` is the six characters after the ">" (Mic-E reads them), `own_time_stamp` the
// station's 7-character stamp (Mic-E and items carry none of their own).
InfoRewrite RewriteInfo(std::string_view destination, std::string_view info,
                        std::string_view own_time_stamp);

// "$GN", "$GL", "$GA" or "$GB" followed by a sentence name and ",": a sentence of another
// constellation's (or several constellations') receiver.
bool HasOtherTalker(std::string_view sentence);

}  // namespace station::channel
