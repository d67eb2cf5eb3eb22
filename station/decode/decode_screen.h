// The received-line handler's screen output through the station's screen routines: the
// monitor row, the VIEW area and its colour bars, notices at fixed places, and VIEW mode.
#pragma once

#include "station/core/screen/screen.h"
#include "station/decode/decode_state.h"
#include "station/decode/seams.h"

namespace station {

// Fills the screen seams (monitor_row, view_scroll, view_marker, show_at, short_message,
// alert). `screen` must outlive the seams.
void InstallDecodeScreenSeams(DecoderSeams& seams, Screen& screen);

// VIEW mode (key V): the page name becomes "VIEW" (the screen is cleared when it was another
// page), the banner on the bottom row, and with `listing` the last lines of the VIEW buffer.
void ShowViewMode(Screen& screen, const DecodeState& decode, bool listing);

}  // namespace station
