// The fixed texts of the list pages: titles, column headings, rules and prompts.
#pragma once

#include <string_view>

namespace station::page_text {

// Holds the wording that ListPageDrawer prints around its lists. The headings and rules are laid
// out by column, because the records under them are printed almost as stored, so a changed width
// puts a heading over the wrong field. Prompt lengths matter as well: ListPrompt draws its box 8
// pixels wide per character, and rows are 80 columns long.
inline constexpr std::string_view kMenuLine =
    " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup  ";
// POSITS prints its track memory figure at column 65 of the same row, so this text must stay
// within 64 characters.
inline constexpr std::string_view kListPrompt =
    " Move cursor down and hit ENTER for more options. ";
inline constexpr std::string_view kLatestPrompt =
    " Move cursor to station and hit ENTER for more options.";

inline constexpr std::string_view kPositsFilterOn = " POSITIONS  (80 yard Pos filter is on)  ";
inline constexpr std::string_view kPositsFilterOff =
    " P-Filter=30 ft and all WX/DF data will be saved ";
inline constexpr std::string_view kPositsHeadings =
    "UNIT      RECVED ENTERED   LAT      LONG    CSE SPD Comments ";
// The "$" stands in column 44, the symbol's column, with course in 45-47, speed in 49-51 and the
// comment from 53.
inline constexpr std::string_view kPositsRule =
    "--------- ------ ------- ------------------$--- --- ----------------------------";
inline constexpr std::string_view kPositsLegend =
    " @ KOVA, / TNC, ! Fixed, * Obj, + Uplink, S Special, A Alarm, T Track, - Killed";
inline constexpr std::string_view kSelectedTypesNotice =
    " Just the selected station or object types are shown...";
inline constexpr std::string_view kNotYetImplemented = "Feature not yet implemented";

inline constexpr std::string_view kLatestTitleDx = " LATEST  packet  from  each  station  ";
inline constexpr std::string_view kLatestTitle = " LATEST STATUS BEACON from each station ";
inline constexpr std::string_view kLatestHeadings = "UNIT      RECVED BEACON  TEXT ";
// DrawDxMessages prints this rule too, so a change made for LATEST also shows on the DX page.
inline constexpr std::string_view kLatestRule =
    "--------  ------ ---------------------------------------------------------------";

inline constexpr std::string_view kHeardTitle = " HEARD LOG (per hour for last 24 hrs) ";
inline constexpr std::string_view kHeardHelp = " Use F1 for HELP ";
inline constexpr std::string_view kHeardRule =
    "--------- ----------------------------------------------------------------------";

inline constexpr std::string_view kDigisTitle = " DIGIPEATERS USED (raw packet headers) ";
// The ">" is in column 11, where DrawDigis puts the one of each path.
inline constexpr std::string_view kDigisHeadings =
    "*FROM     >TO..,DIGI-1,DIGI-2*,DIGI-3....:   (* shows last digi heard by you)";

inline constexpr std::string_view kDxTitle = " DX Active MAIL MESSAGES accumulated  ";
inline constexpr std::string_view kDxHeadings =
    "MSG     SIZE      TO        FROM  DATE   TIME  SUBJECT    ";

inline constexpr std::string_view kAllTitleDx = " ALL DX SPOTS, ANNOUNCEMENTS & WEATHER  ";
inline constexpr std::string_view kAllHeadingsDx =
    "DX de SPOTTER    FREQ     DX STATION   COMMENTS                       TIME       ";
inline constexpr std::string_view kAllRuleDx =
    "---------------  -------  ------------ ------------------------------ -----      ";
inline constexpr std::string_view kAllTitle = " ALL BEACONS, SHOWN AT TIME OF FIRST RECEIPT ";
inline constexpr std::string_view kAllHeadings =
    "STATION   RECVED BEACON TEXT                      ";
inline constexpr std::string_view kAllRule =
    "--------  ------ ---------------------------------------------------------------";
// The final space separates the name that DrawAll appends; these 22 characters also count in the
// width of the box around the title.
inline constexpr std::string_view kOnlyFrom = "ONLY FROM THE STATION ";

}  // namespace station::page_text
