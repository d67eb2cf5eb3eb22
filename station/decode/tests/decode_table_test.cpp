// One row per interesting received line: what label it gets, which P-List entry it updates and
// what that entry holds afterwards. Each row runs on a fresh station (NOCALL, default settings,
// 2026-12-22 15:30:00, so the received time is 221530), after the row's setup lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/basic_string.h"
#include "station/decode/batch/batch_decode.h"
#include "station/decode/testing/decode_rows.h"

namespace station {
namespace {

// Builds a line from byte values, because the Mic-E rows hold control characters that are hard to
// read in a literal; the tail is added as plain text.
std::string Bytes(std::initializer_list<int> bytes, std::string_view tail = "") {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  s += tail;
  return s;
}

// Mic-E body: longitude 72 15.50, speed 23, course 215, symbol ">".
const std::string kMicE = Bytes({29, 100, 43, 78, 30, 60, 43, '>'});
// Fills up the text of a grid record: hello and 31 dots make 36 characters, as do status and 30
// dots.
const std::string kDots31(31, '.');

// The setup lines go to the same station before the line that is judged. Index 0 is the own
// station and 1 the first listed one; -1 goes with an empty record.
struct Row {
  const char* name;
  std::vector<std::string> setup;
  std::string line;
  std::function<void(Settings&)> settings;
  const char* label;
  int index;
  std::string record;  // trailing blanks removed; "" = no update
};

// A fresh station per row keeps the rows from seeing one another's entries, so a new sender lands
// in entry 1. Settings are applied before ExpectRow runs, so they hold for the setup lines as
// well.
void RunRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    DecodeStation station;
    testing::StartRowStation(station);
    if (row.settings) row.settings(station.settings);
    testing::ExpectRow(station, row);
  }
}

// New: alone does not show that a position was stored: lines that fail the position checks get it
// too, with index -1. The fixed form carries no time, so six asterisks and a slash fill those
// columns and the position starts at the same column in both forms. A new comment overwrites the
// old one from the left: short over a long first comment leaves shortg first comment.
TEST(DecodeTable, PositionReports) {
  // Serves as the line of one row and as the setup of the next. There the WIDE-R report changes
  // 4903.50N to 4904.50N and the last column to w, while the other weather data stay.
  const std::string wx = "WX1>KOVA:@092345z4903.50N/07201.75W_220/004g005t077r000p000P000h50b09900";
  RunRows({
      {"time-stamped with course and speed, new station",
       {},
       "AB1CD>KOVA:@092345z4903.50N/07201.75W>088/036 going home",
       {},
       "New:",
       1,
       "AB1CD     221530 @092345z4903.50N/07201.75W>088/036 going home"},
      {"same report again refreshes only",
       {"AB1CD>KOVA:@092345z4903.50N/07201.75W>088/036 going home"},
       "AB1CD>KOVA:@092345z4903.50N/07201.75W>088/036 going home",
       {},
       "Pos:",
       1,
       "AB1CD     221530 @092345z4903.50N/07201.75W>088/036 going home"},
      {"local time stamp and plain TNC beacon type",
       {},
       "AB1CD>BEACON:/092345/4903.50N\\07201.75Wk",
       {},
       "New:",
       1,
       "AB1CD     221530 /092345/4903.50N\\07201.75Wk"},
      {"fixed form through a digipeater with PHG",
       {},
       "KC2XYZ>KOVA,WIDE*:!4237.14N/07120.83W-PHG5132 home QTH",
       {},
       "New:",
       1,
       "KC2XYZ    221530 !******/4237.14N/07120.83W-PHG5132 home QTH"},
      {"fixed form after other words",
       {},
       "KC2XYZ>BEACON:Hello there !4237.14N/07120.83W-comment",
       {},
       "New:",
       1,
       "KC2XYZ    221530 !******/4237.14N/07120.83W-comment"},
      {"altitude in the comment",
       {},
       "N0ABC>KOVA:!4903.50N/07201.75W>/A=001234 mobile",
       {},
       "New:",
       1,
       "N0ABC     221530 !******/4903.50N/07201.75W>/A=001234 mobile"},
      {"shorter comment keeps the stored tail",
       {"AB1CD>KOVA:!4903.50N/07201.75W>a long first comment"},
       "AB1CD>KOVA:!4903.60N/07201.75W>short",
       {},
       "Pos:",
       1,
       "AB1CD     221530 !******/4903.60N/07201.75W>shortg first comment"},
      {"type M with the time-stamped layout",
       {},
       "AB1CD>KOVA:M092345z4903.50N/07201.75W>",
       {},
       "New:",
       1,
       "AB1CD     221530 M092345z4903.50N/07201.75W>"},
      {"weather station, new",
       {},
       wx,
       {},
       "New:",
       1,
       "WX1       221530 @092345z4903.50N/07201.75W_220/004g005t077r000p000P000h50b09900"},
      {"known weather station WIDE-R: position and symbol only",
       {wx},
       "WX1>KOVA:@092345z4904.50N/07201.75W_WIDE-R",
       {},
       "Pos:",
       1,
       "WX1       221530 @092345z4904.50N/07201.75W_220/004g005t077r000p000P000h50b0990w"},
      {"symbol table neither / nor \\: a status text",
       {},
       "AB1CD>KOVA:@092345z4903.50N|07201.75W>test",
       {},
       "New:",
       -1,
       ""},
      {"shape passes but the type is no position type",
       {},
       "AB1CD>KOVA:;092345z4903.50N/07201.75W>",
       {},
       "New:",
       -1,
       ""},
      {"percent in the position columns is never applied",
       {},
       "AB1CD>KOVA:@092345z4903.5%N/07201.75W>",
       {},
       "New:",
       -1,
       ""},
      {"own packet in master mode updates the own entry",
       {},
       "NOCALL>KOVA:!4903.50N/07201.75W>",
       [](Settings& s) { s.lan_mode = 1; },
       "Pos:",
       0,
       "NOCALL    221530 !******/4903.50N/07201.75W>NewUser"},
  });
}

// The position worked out from the grid is put into the record ahead of the text. [FM18] gives a
// latitude with blank decimals, 3813.  N, while the destination FM18LV gives 3853.6 N. [FMXX] has
// letters where the digits belong, so no entry is made.
TEST(DecodeTable, GridSquares) {
  RunRows({
      {"four-character grid",
       {},
       "AB1CD>KOVA:[FM18]hello",
       {},
       "New:",
       1,
       "AB1CD     221530 [FM18]he3813.  N/07652.  Wqhello" + kDots31},
      {"grid not made of digits", {}, "AB1CD>KOVA:[FMXX]hello", {}, "New:", -1, ""},
      {"space mode: the destination is the grid",
       {},
       "AB1CD>FM18LV:status",
       [](Settings& s) { s.space_format = true; },
       "New:",
       1,
       "AB1CD     221530 >FM18LV:3853.6 N/07703.5 W?status" + std::string(30, '.')},
      {"bracketed status with grid destination",
       {},
       "AB1CD>FN20:]>[on the air",
       {},
       "New:",
       1,
       "AB1CD     221530 >FN20:]>4111.1 N/07633.5 W>[on the air"},
  });
}

// The latitude comes from the destination: 332564 gives 3325.64S and SUPRTW gives 3502.47N. The
// destination also affects the longitude, which is 072 in one row and 172 in another with the same
// body. An emergency puts an A into column 10 of the record. A comment takes the place of the
// status text at the end. A destination of four characters or a bad byte leaves the line to the
// beacon step, without a P-List entry.
TEST(DecodeTable, MicE) {
  RunRows({
      {"six digits: south, east, emergency raises the alarm",
       {},
       "AB1CD>332564:" + kMicE,
       {},
       "New:",
       1,
       "AB1CD    A221530 @221530/3325.64S/07215.50E>215/023/MIC/M7/EMERGENCY !!"},
      {"shifted letters with a comment keep the position",
       {},
       "AB1CD>SUPRTW:" + kMicE + "Hello",
       {},
       "New:",
       1,
       "AB1CD     221530 @221530/3502.47N/17215.50W>215/023 Hello"},
      {"old form",
       {},
       "AB1CD>SUPRTW:" + std::string(1, '\x1c') + kMicE.substr(1),
       {},
       "New:",
       1,
       "AB1CD     221530 @221530/3502.47N/17215.50W>215/023/OLD/M0/Off duty...."},
      {"with telemetry",
       {},
       "AB1CD>SUPRTW:" + kMicE + Bytes({29, 'A', 'B', 'C', 'D'}, "tlm"),
       {},
       "New:",
       1,
       "AB1CD     221530 @221530/3502.47N/17215.50W>215/023 tlm"},
      {"short destination falls through to the beacon step",
       {},
       "AB1CD>3325:" + kMicE,
       {},
       "New:",
       -1,
       ""},
      {"bad byte falls through",
       {},
       "AB1CD>332564:" + Bytes({29, 5, 43, 78, 30, 60, 43, '>'}),
       {},
       "New:",
       -1,
       ""},
  });
}

}  // namespace
}  // namespace station
