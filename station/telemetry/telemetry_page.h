// The TLM page: the newest telemetry lines of the ALL list as a scaled table, with the channel
// names, units, equations and bit senses of the newest PARM, UNIT, EQNS and BITS messages.
//
//   AB1CD     221530 T#005,199,000,255,073,123,01101001    (an ALL-list telemetry line)
//
// The station keeps no telemetry table: the lines are beacon texts that reached the ALL list,
// and the definitions are messages in the traffic log and the outgoing buffer. One set of
// definitions applies to every row.
#pragma once

#include <string>
#include <vector>

#include "station/messages/messages_state.h"
#include "station/tables/tables_data.h"

namespace station {

inline constexpr int kTelemetryLines = 16;    // the most lines the page lists
inline constexpr int kTelemetryHeadRows = 6;  // the title, names, units and rule end here

struct TelemetryDefinitions {
  std::string parm = "Analog-1,Analog2,Anlg3,Anlg4,Anlg5,1st,2nd,3rd,4th,5th,6th,7th,8th";
  std::string unit = "units1,units2,unit3,unit4,unt5,one,one,one,one,one,one,one,one";
  std::string eqns = "0,1,0,0,1,0,0,1,0,0,1,0,0,1,0";
  std::string bits = "11111111,DEFAULT TITLE";
};

// The defaults, replaced by each definition in the traffic log (keyword at columns 13-16, the
// list from 18) and then in the outgoing messages (keyword at 14-17, list from 19); the last
// one found wins.
TelemetryDefinitions ReadDefinitions(const MessageState& messages);

// Field `n` (0-based) of a comma-separated list; a trailing "{" and message number among the
// last three characters is not part of it, and a list too short repeats its last field.
std::string ListField(std::string_view list, int n);

// One text row of the page.
struct PageRow {
  int row = 0;
  int column = 1;
  std::string text;
};

// The rows of the page on a screen of `text_rows` rows: the title, names, units, the rule and
// the newest telemetry lines, each followed by an empty row, as many as fit above the bottom
// two rows (at most kTelemetryLines).
std::vector<PageRow> TelemetryPageRows(const Tables& tables, const TelemetryDefinitions& defs,
                                       int text_rows);

}  // namespace station
