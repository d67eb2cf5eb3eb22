// Small pieces the decoder's files share: text tests, the station prefix of table lines, and
// the screen output the screen state allows.
#pragma once

#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "station/decode/decode_context.h"

namespace station {

bool StartsWith(std::string_view text, std::string_view prefix);
// The entry's text ends in "NEW" (a LATEST entry no beacon text has replaced yet).
bool EndsWithNew(const common::Record80& entry);
// "CALLSIGN  DDHHMM ": the start of a LATEST, ALL or P-List line for the sender.
std::string StationPrefix(const DecodeContext& ctx, std::string_view sender);
// A record of that start followed by `rest` from column 18, built in place.
common::Record80 StationRecord(const DecodeContext& ctx, std::string_view sender,
                               std::string_view rest);
// The hour of the received time.
int HourOf(const DecodeClock& clock);

// The monitor row, unless a page covers it (VIEW, a hooked station, PLOTS, text only); with
// the Junk filter on, a line with control characters is replaced by a notice.
void ShowMonitor(DecodeContext& ctx, long column, std::string_view text);
// A new ALL-list line announced while CW announcements are on: on the monitor row from
// column 6 and in Morse as "de ", the callsign and the text from column 25.
void AnnounceAllLine(DecodeContext& ctx, const common::Record80& entry);
// The VIEW colour bar, in VIEW mode.
void ViewMark(DecodeContext& ctx, ViewMarker marker);

}  // namespace station
