// Mic-E as senders use it today: information led by "`" (current fix) or "'" (older fix), the
// latitude, message bits and longitude offset in the destination (with custom messages and
// blanked digits), the symbol table after the symbol, an optional altitude and radio-type marks
// around the comment. It becomes the same time-stamped report the decoder's Mic-E rewrite makes.
//
//   destination S32U6T, information `(_fl!Z>/]"4V}Hello=
//   -> @221530z3325.64N/01207.74W>162/000 /A=000207 Hello   (and the tag /MIC/M3/Returning...
//      when there is no comment)
#pragma once

#include <string>
#include <string_view>

#include "station/channel/comment_extras.h"

namespace station::channel {

struct CurrentMicE {
  bool valid = false;
  std::string label;        // "MIC" ("`") or "OLD" ("'")
  int message_code = 0;     // 0-7, as the status texts count them
  bool custom = false;      // a custom message ("Custom-N")
  std::string status_text;  // "Off duty...." .. "EMERGENCY !!", or "Custom-N"
  std::string info;         // the time-stamped report
  CommentExtras extras;     // taken from the comment
  bool Alarm() const { return valid && !custom && message_code >= 6; }
};

// True when the six characters are a Mic-E destination (latitude digits, blanks, message bits).
bool IsMicEDestination(std::string_view destination);

// True when the information field is led by the current Mic-E marks ("`" or "'").
inline bool IsCurrentMicEInfo(char first) {
  return first == '`' || first == '\'';
}

// `destination` is the six characters after the ">", `own_time_stamp` the station's stamp.
CurrentMicE RewriteCurrentMicE(std::string_view destination, std::string_view info,
                               std::string_view own_time_stamp);

}  // namespace station::channel
