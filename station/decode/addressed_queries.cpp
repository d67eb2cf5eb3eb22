/*
 * Answers the queries addressed to this station by the letter at character 6 of their text. "?"
 * only asks the schedule for an early report, while "D" and "S" build their lines from the tables
 * and hand them to the link before the call returns. The line builders only read the tables and
 * keep nothing between queries.
 */
#include "station/decode/addressed_queries.h"

#include <cctype>
#include <cstddef>

#include "common/basic_string.h"

namespace station {
namespace {

using common::CharAt;
using common::Mid;
using common::PadRight;
using common::TrimRight;

// The message number a query may carry ("{" and what follows) is no part of it.
std::string_view WithoutNumber(std::string_view text) {
  const std::size_t brace = text.find('{');
  return brace == std::string_view::npos ? text : text.substr(0, brace);
}

// A search longer than nine characters is compared with the columns after the callsign as well.
bool CallStartsWith(const common::Record80& line, std::string_view search) {
  return line.Mid(1, static_cast<long>(search.size())) == search;
}

// One HEARD LOG cell: the count right-aligned in two characters and a blank, " . " for none.
std::string HeardCell(int count) {
  if (count <= 0) return " . ";
  return PadRight(common::PadLeft(std::to_string(count), 2), 3);
}

std::string HeardCells(const Tables& t, int row) {
  std::string cells;
  for (int k = 0; k < kHeardHoursAnswered; ++k) {
    // Newest first, back to column 1: with hour_column 5 the loop reads columns 5 to 1 and gives
    // five cells.
    const int column = t.hour_column - k;
    if (column < 1 || column >= kHourColumns) break;
    cells +=
        HeardCell(t.heard_log[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]);
  }
  return cells;
}

// The path line's sender with its ">": columns 2 to the ">", or 9 characters when the ">"
// lies beyond column 10.
std::string DirectName(const common::Record80& path) {
  // Column 1 is the mark, so the search starts at 2. In "*W3XBA>" the ">" is column 7, and Mid(2,
  // 6) gives "W3XBA>".
  const long gt = common::Instr(path.View(), ">", 2);
  if (gt == 0) return std::string(TrimRight(path.Mid(2, 9)));
  return std::string(gt <= 10 ? path.Mid(2, gt - 1) : path.Mid(2, 9));
}

}  // namespace

std::string SearchTextOf(std::string_view query) {
  // The number is cut before the trim, so "?KOVAS w3x {12" gives "W3X".
  return common::Upper(common::Trim(WithoutNumber(common::MidFrom(query, 7))));
}

std::vector<std::string> SearchAnswers(const Tables& t, std::string_view asker,
                                       std::string_view search) {
  std::vector<std::string> lines;
  if (search.size() < 2) return lines;
  const std::string to = PadRight(common::Left(asker, 9), 9);
  for (int i = 0; i <= t.p_count && i <= kMaxEntries; ++i) {
    const common::Record80& record = t.plist[static_cast<std::size_t>(i)];
    if (!CallStartsWith(record, search)) continue;
    lines.push_back(std::string(record.Mid(1, 9)) + "*" + std::string(TrimRight(record.From(19))));
  }
  // Starts at 1 because LATEST entry 0 is the own station; i is also the row in the heard log.
  for (int i = 1; i <= t.latest_count && i <= kMaxEntries; ++i) {
    const common::Record80& entry = t.latest[static_cast<std::size_t>(i)];
    if (!CallStartsWith(entry, search)) continue;
    lines.push_back(to + ":Hrd " + std::string(TrimRight(entry.Mid(1, 9))) + " " +
                    HeardCells(t, i) + "{:");
  }
  return lines;
}

std::vector<std::string> DirectAnswers(const Tables& t, std::string_view asker) {
  const std::string to = PadRight(common::Left(asker, 9), 9);
  const std::string head = ":Dir= ";
  const std::string end = "{:";
  std::vector<std::string> lines;
  std::string names;
  for (int i = 1; i <= t.latest_count && i <= kMaxEntries; ++i) {
    const common::Record80& path = t.paths[static_cast<std::size_t>(i)];
    if (path.At(1) != '*') continue;
    const std::string name = DirectName(path) + " ";
    // The head takes 6 characters and the end 2. After five names of 10 a sixth makes 6 + 50 + 10
    // + 2 = 68, over 67, so it opens the next message. The addressee is not counted.
    if (!names.empty() &&
        head.size() + names.size() + name.size() + end.size() > kLongestMessageText) {
      lines.push_back(to + head + names + end);
      names.clear();
    }
    names += name;
  }
  // Sent even with no names, so the asker gets an answer when nothing was heard direct.
  lines.push_back(to + head + names + end);
  return lines;
}

void AddressedQueryResponder::QueryAddressed(std::string_view asker, std::string_view query) {
  // On HF the wait and the factor double: 8 and 2 instead of 4 and 1.
  const double band_factor = settings_.hf ? 2 : 1;
  switch (std::toupper(static_cast<unsigned char>(CharAt(query, 6)))) {
    case '?':
      // Asked by name, the station answers without the random part of a channel query.
      schedule_.AnswerQueryAfter(4 * band_factor, band_factor);
      break;
    case 'D':
      Send(DirectAnswers(tables_, asker));
      break;
    case 'S':
      Send(SearchAnswers(tables_, asker, SearchTextOf(query)));
      break;
    default:
      break;  // "P", "M", "O" and anything else: accepted, not answered
  }
}

void AddressedQueryResponder::Send(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) link_.SendQueryAnswer(line);
}

}  // namespace station
