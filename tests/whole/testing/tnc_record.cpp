/*
 * Turns the tab-separated text of a record into structs and picks send times out of them, keeping
 * file order throughout.
 */
#include "tests/whole/testing/tnc_record.h"

#include <sstream>

#include "tests/whole/testing/whole_run.h"

namespace whole {

Recorded ParseRecordLine(const std::string& raw) {
  std::istringstream fields(raw);
  Recorded r;
  std::string t;
  std::getline(fields, t, '\t');
  std::getline(fields, r.mode, '\t');
  // Reads to the end of the text, so "12.5\tconv\ta\tb" gives the line "a\tb".
  std::getline(fields, r.line);
  // Throws when the first field does not start with a number, as on a blank line.
  r.t = std::stod(t);
  return r;
}

std::vector<Recorded> ReadTncRecord(const std::filesystem::path& path) {
  std::vector<Recorded> out;
  std::istringstream in(ReadFile(path));
  std::string raw;
  while (std::getline(in, raw)) out.push_back(ParseRecordLine(raw));
  return out;
}

std::vector<double> Sent(const std::vector<Recorded>& record, const std::string& needle) {
  std::vector<double> times;
  for (const Recorded& r : record) {
    if (r.mode == "conv" && r.line.find(needle) != std::string::npos) times.push_back(r.t);
  }
  return times;
}

}  // namespace whole
