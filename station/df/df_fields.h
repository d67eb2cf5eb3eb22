// The DF and PHG fields of a station record, read for plotting (the parsing only; the plots
// are drawn elsewhere).
//
//   "...\000/000/270/834/DFreport"   DF record: symbol "\" in column 44, bearing 270 in columns
//                                    53-55, N R Q = 8 3 4 in columns 57-59
//   "...-PHG5360/comment"            PHG text in columns 45-51
#pragma once

#include <string>

#include "common/fixed_text.h"

namespace station {

// Number of hits, range digit and quality of a DF report, each read from its own column, so a
// quality of "?" (unknown) cannot shift the range digit into the hundreds.
struct DfNrq {
  int hits = 0;
  int range_digit = 0;
  int quality = 0;            // 9 when the report says "?" (unknown)
  bool quality_known = true;  // false for "?"
  // 100 N + 10 R + Q, with the unknown quality counted as 9.
  int Value() const { return hits * 100 + range_digit * 10 + quality; }
};

struct RecordPhg {
  std::string phg = "PHG3130";  // the PHG (or DFS) text to plot, 7 characters
  double course = 0;
  double speed = 0;
  bool moving = false;  // column 48 marked a course/speed field
  // DF records only (symbol "\"): the bearing and the NRQ texts of columns 53-55 and 57-59.
  std::string bearing_text;
  std::string nrq_text;
  double bearing = 0;
  DfNrq nrq;
};

// Course and speed of a record: columns 45-47 and 49-51 when column 48 is "/", "@" or "1"
// (a "1" adds 1000 to the speed); a field holding "%" counts as 0. Both 0 otherwise.
void RecordCourseSpeed(const common::Record80& record, double& course, double& speed);

// The NRQ digits of a DF text; a character that is no digit counts as 0, except a quality
// "?" which is unknown.
DfNrq ParseDfNrq(std::string_view nrq_text);

// What the PHG plots and the DF bearing line read from a record.
RecordPhg PhgOfRecord(const common::Record80& record);

}  // namespace station
