/*
 * Writes the tables, messages and map view as lines of a type letter, a comma and text, and reads
 * such lines back. Order matters on the way in: the first LATEST line decides whether message
 * lines are accepted, and a HEARD LOG line finds its row by callsign among the LATEST entries
 * already read. A load clears the tables first and takes every known type. Otherwise station,
 * LATEST and ALL lines are added to what is there, the view is set, and traffic, messages and
 * heard counts are left alone.
 */
#include "station/history/backup_format.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <optional>
#include <vector>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/history/record_lines.h"
#include "station/tables/station_tables.h"

namespace station {

namespace {

// Ten characters wide like the callsign fields, so the comma of the hour label line falls in the
// same place as in the other rows.
constexpr std::string_view kHourLabelsField = "TIME      ";
constexpr double kMinRange = 1.0 / 32;
constexpr double kMaxRange = 8192;
constexpr std::size_t kHeardCallsignWidth = 10;

void PutLine(std::string& out, char type, std::string_view text) {
  out += type;
  out += ',';
  out += text;
  out += "\r\n";
}

// Holds the column inside the heard log; at 0 a row is written with no counts at all.
int LastHourColumn(const Tables& tables) {
  return std::clamp(tables.hour_column, 0, kHourColumns - 1);
}

// One HEARD LOG row: the counts of columns 1..current as printed numbers, then the end mark.
std::string HeardLine(const Tables& tables, std::string_view first_field, int row) {
  std::string text(first_field);
  text += ',';
  for (int c = 1; c <= LastHourColumn(tables); ++c)
    text += common::FormatPrinted(tables.heard_log[c][row]);
  // The reload works out the current hour column from the position of this mark, so it must follow
  // the last count directly.
  text += ", 999";
  return text;
}

void WriteView(std::string& out, const MapView& view) {
  PutLine(out, 'c',
          common::FormatListItem(view.centre_latitude) + "," +
              common::FormatListItem(view.centre_longitude) + "," +
              common::FormatListItem(view.range));
}

void WriteTraffic(std::string& out, const MessageState& messages) {
  // The remainder of a negative number is negative in C++, so adding the size and dividing again
  // brings any cursor into range. Writing starts at the slot after the cursor and ends on the
  // cursor's own slot. A reload refills from slot 1 and sets the cursor to the last slot filled,
  // which keeps this order.
  const int cursor = ((messages.traffic_cursor % kTrafficLines) + kTrafficLines) % kTrafficLines;
  for (int k = 1; k <= kTrafficLines; ++k) {
    PutLine(
        out, 'r',
        messages.traffic[static_cast<std::size_t>((cursor + k - 1) % kTrafficLines + 1)].Trimmed());
  }
}

void WriteHeardLog(std::string& out, const Tables& tables) {
  PutLine(out, 'h', HeardLine(tables, kHourLabelsField, 0));
  // Bounded by the rows of the heard log, since LATEST has its own, separate limit.
  const int rows = std::min(tables.latest_count, kHeardRows - 1);
  for (int i = 1; i <= rows; ++i) {
    PutLine(out, 'h', HeardLine(tables, tables.latest[static_cast<std::size_t>(i)].Mid(1, 10), i));
  }
}

int Clamped(int count, int top) {
  return std::clamp(count, 0, top);
}

}  // namespace

std::string BackupText(const Tables& tables, const MessageState& messages, const MapView& view) {
  std::string out;
  WriteView(out, view);
  // LATEST starts at entry 0, unlike the other lists, because the reload compares that first line
  // with its own entry to recognise its own backup. The message lines must come after it.
  for (int i = 0; i <= Clamped(tables.latest_count, kTableTop); ++i)
    PutLine(out, 'l', tables.latest[static_cast<std::size_t>(i)].Trimmed());
  for (int i = 1; i <= Clamped(messages.outgoing_count, kMaxOutgoing); ++i)
    PutLine(out, 's', messages.outgoing[static_cast<std::size_t>(i)].text);
  for (int i = 1; i <= Clamped(messages.incoming_count, kMaxIncoming); ++i)
    PutLine(out, 't', messages.incoming[static_cast<std::size_t>(i)].text);
  for (int i = 1; i <= Clamped(tables.p_count, kTableTop); ++i)
    PutLine(out, 'p', tables.plist[static_cast<std::size_t>(i)].Trimmed());
  for (int i = 1; i <= Clamped(tables.all_count, kTableTop); ++i)
    PutLine(out, 'a', tables.all[static_cast<std::size_t>(i)].Trimmed());
  WriteTraffic(out, messages);
  WriteHeardLog(out, tables);
  return out;
}

namespace {

// Each separator character splits by itself, so ", " between two numbers yields an empty part, as
// does empty text. The parts are views and last only as long as the text.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::int16_t HeardCell(double value) {
  // Converting a NaN to an integer is undefined, and clamping would not remove it.
  if (!std::isfinite(value)) return 0;
  return static_cast<std::int16_t>(std::clamp(value, 0.0, static_cast<double>(kHeardMax)));
}

// Serves one reload: the flags and filled rows describe the text being read and are not reset.
class Reloader {
 public:
  Reloader(ReloadMode mode, BackupTables to) : mode_(mode), to_(to) {}

  ReloadOutcome Run(std::string_view text) {
    Tables& t = to_.tables;
    // Adding to an empty table is treated as a load. This has to be settled first, because the
    // clearing and several line types depend on the mode.
    if (t.p_count <= 0 || t.latest_count <= 0) mode_ = ReloadMode::kLoad;
    if (Loading()) ClearForLoad();
    for (std::string_view line : SplitRecordLines(text)) Take(line);
    if (Loading()) {
      to_.messages.traffic_cursor = out_.traffic_lines;
      // No HEARD LOG came back: as after a clear, no count may land in column 0.
      if (t.hour_column == 0) t.hour_tick_due = true;
    }
    return out_;
  }

 private:
  bool Loading() const { return mode_ == ReloadMode::kLoad; }

  // The paths are emptied while latest_count still says how many there are. Entry 0 of LATEST
  // survives because the first line read is compared with it, and row 0 of the heard log, the hour
  // labels, is kept too.
  void ClearForLoad() {
    Tables& t = to_.tables;
    for (int i = 1; i <= Clamped(t.latest_count, kTableTop); ++i)
      t.paths[static_cast<std::size_t>(i)] = common::Record80();
    t.latest_count = 0;
    t.p_count = 0;
    t.all_count = 0;
    t.all_unlogged = 0;
    t.dx_message_count = 0;
    t.hour_column = 0;
    // Counts left in a row would belong to whichever station the file puts there.
    for (auto& column : t.heard_log) std::fill(column.begin() + 1, column.end(), 0);
    to_.messages.incoming_count = 0;
    to_.messages.outgoing_count = 0;
    RemapIndices(t, {IndexRemap::Kind::kClear});
  }

  void Take(std::string_view line) {
    // The length is tested first so that the second character exists. Lines of a known type that
    // the current mode ignores are not counted as skipped.
    if (line.size() < 2 || line[1] != ',') {
      ++out_.skipped;
      return;
    }
    const std::string_view text = line.substr(2);
    switch (line[0]) {
      case 'c':
        return View(text);
      case 'l':
        return Latest(text);
      case 'p':
        return Station(text);
      case 'a':
        return AllLine(text);
      case 'r':
        return Traffic(text);
      case 's':
        return Outgoing(text);
      case 't':
        return Incoming(text);
      case 'h':
        return Heard(text);
      default:
        ++out_.skipped;
    }
  }

  void View(std::string_view text) {
    const std::vector<std::string_view> f = Split(text, ",");
    std::optional<double> lat, lon, range;
    if (f.size() >= 3) {
      lat = common::ParseWholeNumber(f[0]);
      lon = common::ParseWholeNumber(f[1]);
      range = common::ParseWholeNumber(f[2]);
    }
    // Nothing is stored until all three numbers pass, so a damaged line leaves the old view whole.
    const bool usable = lat && lon && range && std::isfinite(*lat) && std::isfinite(*lon) &&
                        std::abs(*lat) <= 90 && std::abs(*lon) <= 180 && *range >= kMinRange &&
                        *range <= kMaxRange;
    if (!usable) {
      ++out_.skipped;
      return;
    }
    to_.view.centre_latitude = *lat;
    to_.view.centre_longitude = *lon;
    to_.view.range = RoundRangeDown(*range);
    out_.view_set = true;
  }

  // Appends to a list of at most `max` entries; a further line goes into the spare entry
  // after the last (never past the table) and is not counted.
  template <typename List>
  static void Append(List& list, int& count, int max, const common::Record80& record) {
    // If the table has no entry beyond `max`, the spare entry is the last counted one, and each
    // further line overwrites it.
    constexpr int top = static_cast<int>(List::size()) - 1;
    count = Clamped(count, top);
    if (count < max) {
      list[static_cast<std::size_t>(++count)] = record;
    } else {
      list[static_cast<std::size_t>(std::min(count + 1, top))] = record;
    }
  }

  void Latest(std::string_view text) {
    Tables& t = to_.tables;
    const common::Record80 record(text);
    Append(t.latest, t.latest_count, kMaxEntries, record);
    // The first line of an own backup is the writer's entry 0. It lands in slot 1 of the cleared
    // list, matches the own callsign and is taken back by setting the count to 0, so the next line
    // reuses the slot. The flag keeps a later line with the same callsign from being dropped as
    // well.
    if (t.latest_count == 1 && !first_latest_seen_ && record.Mid(1, 9) == t.latest[0].Mid(1, 9)) {
      t.latest_count = 0;
      out_.own_backup = true;
    }
    first_latest_seen_ = true;
  }

  void Station(std::string_view text) {
    common::Record80 record(text);
    // An object this station reported is no longer reported by it after a reload.
    if (record.At(18) == '+') record.PutChar(18, '*');
    Tables& t = to_.tables;
    t.p_count = Clamped(t.p_count, kMaxEntries);
    // When the table is full, the record goes to the scratch entry and the count stays as it is.
    if (t.p_count < kMaxEntries) {
      t.plist[static_cast<std::size_t>(++t.p_count)] = record;
    } else {
      t.plist[kScratchEntry] = record;
    }
  }

  void AllLine(std::string_view text) {
    Tables& t = to_.tables;
    Append(t.all, t.all_count, kReloadAllMax, common::Record80(text));
  }

  void Traffic(std::string_view text) {
    if (!Loading()) return;
    // Lines beyond the traffic list are dropped without being counted; the number stored later
    // becomes the cursor.
    if (out_.traffic_lines >= kTrafficLines) return;
    to_.messages.traffic[static_cast<std::size_t>(++out_.traffic_lines)].Assign(text);
  }

  static std::string MessageText(std::string_view text) {
    return std::string(text.substr(0, common::Record80::kWidth));
  }

  void Outgoing(std::string_view text) {
    // Messages belong to one station, so they are accepted only after the first LATEST line has
    // matched the own callsign; any that come earlier are ignored.
    if (!Loading() || !out_.own_backup) return;
    MessageState& m = to_.messages;
    m.outgoing_count = Clamped(m.outgoing_count, kMaxOutgoing);
    if (m.outgoing_count < kReloadOutgoingMax) {
      m.outgoing[static_cast<std::size_t>(++m.outgoing_count)] = {MessageText(text), 0, 8};
    } else {
      m.outgoing[static_cast<std::size_t>(std::min(m.outgoing_count + 1, kMaxOutgoing))].text =
          MessageText(text);
    }
  }

  void Incoming(std::string_view text) {
    if (!Loading() || !out_.own_backup) return;
    MessageState& m = to_.messages;
    m.incoming_count = Clamped(m.incoming_count, kMaxIncoming);
    // Unlike outgoing messages, which put a surplus line in an uncounted entry, surplus incoming
    // ones are dropped.
    if (m.incoming_count < kMaxIncoming) {
      m.incoming[static_cast<std::size_t>(++m.incoming_count)] = {MessageText(text), 0};
    }
  }

  // The LATEST entry a HEARD LOG line belongs to, by the callsign it carries; -1 for none.
  int HeardRow(std::string_view field) {
    // The field is padded to ten characters because the table side of the comparison is ten
    // columns wide. Skipping filled rows lets two entries with the same callsign take their lines
    // in turn.
    const std::string callsign = common::PadRight(field.substr(0, 10), 10);
    const Tables& t = to_.tables;
    for (int i = 1; i <= std::min(t.latest_count, kHeardRows - 1); ++i) {
      if (!rows_filled_[static_cast<std::size_t>(i)] &&
          t.latest[static_cast<std::size_t>(i)].Mid(1, 10) == callsign)
        return i;
    }
    return -1;
  }

  void Heard(std::string_view text) {
    if (!Loading()) return;
    // The writer puts the entry's first 10 characters before the comma, and a received
    // callsign may itself hold a comma.
    const std::size_t comma = text.size() > kHeardCallsignWidth && text[kHeardCallsignWidth] == ','
                                  ? kHeardCallsignWidth
                                  : text.find(',');
    const std::string_view field = text.substr(0, comma);
    // The first line holds the hour labels and goes to row 0 whatever its field says.
    const int row = first_heard_seen_ ? HeardRow(field) : 0;
    first_heard_seen_ = true;
    if (row < 0) {
      ++out_.skipped;
      return;
    }
    // The row counts as used even if the line has no comma and so brings no numbers.
    rows_filled_[static_cast<std::size_t>(row)] = true;
    if (comma == std::string_view::npos) return;
    HeardNumbers(text.substr(comma + 1), row);
  }

  // For " 3 0 5, 999" the counts take positions 1 to 3 and the mark is fourth, so the hour column
  // becomes 3. Positions past the limit are counted but not stored, and a line without a mark
  // leaves the hour column as it was.
  void HeardNumbers(std::string_view numbers, int row) {
    Tables& t = to_.tables;
    int position = 0;
    for (std::string_view token : Split(numbers, ", ")) {
      // Blanks and commas both separate, so the empty parts between them must not use up a
      // position.
      if (common::TrimRight(token).empty()) continue;
      const double value = common::ParseNumber(token);
      ++position;
      if (value >= kHeardLineEnd) {
        t.hour_column = std::min(position - 1, kReloadHourColumnMax);
        return;
      }
      if (position <= kHeardNumbersMax)
        t.heard_log[static_cast<std::size_t>(position)][static_cast<std::size_t>(row)] =
            HeardCell(value);
    }
  }

  ReloadMode mode_;
  BackupTables to_;
  ReloadOutcome out_;
  bool first_latest_seen_ = false;
  bool first_heard_seen_ = false;
  std::bitset<kHeardRows> rows_filled_;
};

}  // namespace

ReloadOutcome ReloadBackupText(std::string_view text, ReloadMode mode, BackupTables to) {
  return Reloader(mode, to).Run(text);
}

}  // namespace station
