/*
 * Reads course, speed, PHG text and DF report back out of a record's fixed columns for plotting.
 * In PhgOfRecord the mark in column 48 first picks a default PHG text, then the symbol in column
 * 44 decides what may replace it. The bearing and NRQ columns are read for the "\" symbol only.
 */
#include "station/df/df_fields.h"

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station {
namespace {

double FieldNumber(std::string_view field) {
  if (field.find('%') != std::string_view::npos) return 0;
  return common::ParseNumber(field);
}

int Digit(char c) {
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

void RecordCourseSpeed(const common::Record80& record, double& course, double& speed) {
  const char mark = record.At(48);
  if (mark == '/' || mark == '@' || mark == '1') {
    course = FieldNumber(record.Mid(45, 3));
    speed = FieldNumber(record.Mid(49, 3));
    if (mark == '1') speed += 1000;
  } else {
    course = 0;
    speed = 0;
  }
}

DfNrq ParseDfNrq(std::string_view nrq_text) {
  DfNrq nrq;
  nrq.hits = Digit(common::CharAt(nrq_text, 1));
  nrq.range_digit = Digit(common::CharAt(nrq_text, 2));
  const char q = common::CharAt(nrq_text, 3);
  if (q == '?') {
    // The 9 only serves Value(), where "83?" gives 839; quality_known tells it from a real 9.
    nrq.quality = 9;
    nrq.quality_known = false;
  } else {
    nrq.quality = Digit(q);
  }
  return nrq;
}

RecordPhg PhgOfRecord(const common::Record80& record) {
  RecordPhg out;
  RecordCourseSpeed(record, out.course, out.speed);
  const char mark = record.At(48);
  out.moving = mark == '/' || mark == '@' || mark == '1';
  out.phg = out.moving ? "PHG3020" : "PHG3130";
  const char symbol = record.At(44);
  const std::string_view head = record.Mid(45, 3);
  if (symbol != '\\') {
    // Weather text such as "_220/004" also has "/" in column 48, so the moving default chosen
    // above is undone here. The moving flag, course and speed stay as read.
    if (symbol == '_' || symbol == 'W') {
      out.phg = "PHG3130";
    } else if (head == "Pwr") {
      out.phg = "PHG" + std::string(record.Mid(48, 4));
    } else if (head == "PHG") {
      out.phg = std::string(record.Mid(45, 7));
    }
  } else {
    out.bearing_text = std::string(record.Mid(53, 3));
    out.nrq_text = std::string(record.Mid(57, 3));
    out.bearing = common::ParseNumber(out.bearing_text);
    out.nrq = ParseDfNrq(out.nrq_text);
    out.phg = head == "DFS" ? std::string(record.Mid(45, 7)) : "PHG5230";
  }
  return out;
}

}  // namespace station
