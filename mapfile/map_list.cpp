/*
 * Turns the bytes of a map list into a MapList and back. Reading runs in three stages over one
 * LineCursor: four number lines, free lines up to the begin line, then entries parsed by
 * ParseEntry. A line count runs alongside so that a failure can name its line, and what was
 * gathered before the failure stays in the result. Writing emits the same sections in the same
 * order.
 */
#include "mapfile/map_list.h"

#include "common/basic_string.h"
#include "common/number_text.h"
#include "mapfile/text_lines.h"

namespace mapfile {

std::size_t MapList::ActiveCount() const {
  std::size_t n = 0;
  for (const MapListEntry& e : entries) n += e.Active() ? 1 : 0;
  return n;
}

namespace {

// "NAME,lat,lon,range,comment": fields past the fourth comma stay together as the comment.
MapListEntry ParseEntry(std::string_view line) {
  std::string_view fields[5];
  std::size_t start = 0;
  // A line with fewer fields leaves the rest empty: "SHORT.MAP,1,2" sets start past the end after
  // i = 2, which ends the loop. The fifth field takes everything left, commas included.
  for (int i = 0; i < 5 && start <= line.size(); ++i) {
    const std::size_t comma = i == 4 ? std::string_view::npos : line.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    fields[i] = line.substr(start, end - start);
    start = end + 1;
  }
  MapListEntry e;
  e.name = std::string(common::TrimLeft(fields[0]));
  e.lat = common::ParseNumber(fields[1]);
  e.lon = common::ParseNumber(fields[2]);
  e.range = common::ParseNumber(fields[3]);
  e.comment = std::string(fields[4]);
  return e;
}

}  // namespace

MapListReadResult ReadMapList(std::string_view bytes, const MapListOptions& options) {
  MapListReadResult out;
  LineCursor lines(bytes);
  int number = 0;  // lines taken so far
  for (HeaderLine& h : out.list.head) {
    if (!lines.More()) {
      out.line = number + 1;
      out.problem = MapListProblem::kNoHeader;
      out.error = "Map list ends inside its first four lines";
      return out;
    }
    const NumberAndText nt = SplitNumberLine(lines.Next());
    ++number;
    h = {nt.value, std::string(nt.text)};
  }
  bool begun = false;
  while (lines.More()) {
    const std::string_view line = lines.Next();
    ++number;
    // The match is exact: a begin line with extra blanks counts as one more free line.
    if (line == kMapListBeginLine) {
      begun = true;
      break;
    }
    out.list.preamble.emplace_back(line);
  }
  if (!begun) {
    out.line = number + 1;
    out.problem = MapListProblem::kNoBegin;
    out.error = "Map list has no \"* BEGIN *\" line";
    return out;
  }
  while (lines.More()) {
    const std::string_view line = lines.Next();
    ++number;
    if (common::Trim(line).empty()) continue;
    MapListEntry e = ParseEntry(line);
    if (!e.Active() && !options.keep_inactive) continue;
    // Checked after blank and unwanted inactive lines are skipped, so those use no room. A list of
    // exactly max_entries is still Ok; the next entry raises the problem.
    if (out.list.entries.size() >= options.max_entries) {
      out.line = number;
      out.problem = MapListProblem::kTooManyEntries;
      out.error = "More than " + std::to_string(options.max_entries) +
                  " maps in the map list: the rest are left out";
      break;
    }
    out.list.entries.push_back(std::move(e));
  }
  return out;
}

std::string WriteMapList(const MapList& list) {
  std::string out;
  auto line = [&out](std::string_view text) {
    out += text;
    out += kLineEnd;
  };
  for (const HeaderLine& h : list.head)
    line(common::FormatPrinted(h.value) + "," + CleanLineText(h.comment));
  for (const std::string& p : list.preamble) line(CleanLineText(p));
  line(kMapListBeginLine);
  for (const MapListEntry& e : list.entries) {
    // A comma left in the name would shift the numbers after it on reading; the comment is last
    // and may keep its commas.
    std::string name = CleanLineText(e.name);
    for (char& c : name)
      if (c == ',') c = ' ';
    line(name + "," + common::FormatListItem(e.lat) + "," + common::FormatListItem(e.lon) + "," +
         common::FormatListItem(e.range) + "," + CleanLineText(e.comment));
  }
  return out;
}

}  // namespace mapfile
