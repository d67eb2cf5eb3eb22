// SETUP "Formats...": "FORMATS:   Mscatter,  NORMALkova,  Space". S toggles the Space format,
// N goes back to the normal format, M switches to Meteor scatter and asks its questions: the
// beam heading and transmitter power (written into the own status text as the meteor-scatter
// field "^", heading character, power character), a beacon text, the duty cycle and the
// transmit sector; then the TNC is initialised again.
//
//   heading 100, power 900 W, text "CQ MS"  -> own status text "CQ MS^A3"
#pragma once

#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "station/core/screen/screen.h"
#include "station/core/state/settings.h"
#include "station/ports/tnc_link.h"
#include "station/transmit/transmit_state.h"

namespace station {

inline constexpr std::string_view kFormatsMenuText = "FORMATS:   Mscatter,  NORMALkova,  Space";
// The own status text: columns 26-80 of the own LATEST entry.
inline constexpr long kStatusColumn = 26;
inline constexpr long kStatusWidth = 55;

struct FormatsEnv {
  Settings& settings;
  TransmitState& transmit;       // the Meteor-scatter duty cycle and sector
  common::Record80& own_status;  // the own LATEST entry (entry 0)
};

// The heading character of the meteor-scatter field: "0" + heading / 10 rounded, from "A" on
// for 100 degrees and more. Headings outside 0-360 are taken as the nearer end.
char HeadingCharacter(double heading_deg);
// The power character: "0" + the whole part of the square root of watts / 100, "1" to "9".
char PowerCharacter(double power_w);
// The transmit sector a beam heading points into: NE 1, SE 2, SW 3, NW 4.
int SectorOfHeading(double heading_deg);

void RunFormatsMenu(Screen& screen, FormatsEnv env, TncLink& link);
void MeteorScatterQuestions(Screen& screen, FormatsEnv env);

}  // namespace station
