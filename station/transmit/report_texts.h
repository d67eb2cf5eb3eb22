// The texts of the station's own reports, taken from its own 80-column records.
//
//   own record  "N0CALL   0151230 @151230/3850.00N/07700.00W-000/000Home"
//   position    "@151230/3850.00N/07700.00W-000/000Home"       (column 18 on)
//   status      "@151230/KOVA 7.7e on line."                   (column 18 on)
//   space       "]-[KOVA 7.7e on line."                        ("]", symbol, "[", status text)
//   object      "FIRE     *151230/3851.00N/07701.00W-..."      (name, "*" or "_", column 19 on)
//
// Texts keep their trailing blanks; the sender removes them.
#pragma once

#include <string>

#include "common/fixed_text.h"
#include "station/transmit/transmit_state.h"

namespace station {

std::string PositionReportText(const common::Record80& own_record);
std::string StatusReportText(const common::Record80& status_line);
std::string SpaceStatusText(const common::Record80& own_record,
                            const common::Record80& status_line);
// For an own object (type "+" live, "_" killed).
std::string ObjectReportText(const common::Record80& entry);
// The TNC beacon text command queued when the position text changes: "BT /" and the position
// text without its first character, trailing blanks removed.
std::string BeaconTextCommand(const std::string& position_text);
// "Ping! (test pkt" followed by the last path sent and ")".
std::string PingText(const std::string& last_path_sent);

// Columns 11-16 of the own record take the day-hour-minute text, 18-25 "@" and the time stamp.
void RefreshOwnTimeStamp(common::Record80& own_record, const ClockStamps& stamps);

}  // namespace station
