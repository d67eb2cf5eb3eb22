#include "station/decode/batch/batch_decode.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/decode/do_rcv_pkt.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

platform::DateTime SystemNow() {
  const std::time_t t = std::time(nullptr);
  std::tm parts{};
  if (const std::tm* local = std::localtime(&t)) parts = *local;
  platform::DateTime now;
  now.year = parts.tm_year + 1900;
  now.month = parts.tm_mon + 1;
  now.day = parts.tm_mday;
  now.hour = parts.tm_hour;
  now.minute = parts.tm_min;
  now.second = parts.tm_sec;
  return now;
}

// The line reader drops leading control characters, but keeps a code 2 (ARNAV data).
std::string_view StripLeadingControls(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) < ' ' && line[i] != 2) ++i;
  return line.substr(i);
}

int HourOf(const DecodeClock& clock) {
  return static_cast<int>(common::ParseNumber(common::Mid(clock.received_time, 3, 2)));
}

}  // namespace

DecodeStation::DecodeStation() {
  now_ = SystemNow();
  clock = MakeDecodeClock(now_, clock_keeps_utc, hf, time_zone_h);
  SetOwnStation("NOCALL");
  // The held-back update is kept outside the tables: let it follow moves of its entry.
  tables.remap_listeners.push_back([this](const IndexRemap& remap) {
    state.held_back.index = remap.Apply(state.held_back.index);
    state.object_update.index = remap.Apply(state.object_update.index);
  });
}

void DecodeStation::SetOwnStation(std::string_view callsign) {
  const std::string first =
      common::PadRight(callsign, 9) + " " + clock.received_time + " " + "@" + clock.time_stamp;
  tables.plist[0].Assign(first + "0000.00N/00000.00W/NewUser");
  tables.latest[0].Assign(first + "KOVA 7.7e on line.");
}

void DecodeStation::SetTime(const platform::DateTime& now) {
  now_ = now;
  clock = MakeDecodeClock(now_, clock_keeps_utc, hf, time_zone_h);
}

void DecodeStation::ApplyUpdate(int index, const common::Record80& record, int& updated_index) {
  if (index < 0) return;
  const ApplyResult r =
      ApplyWorkRecord(tables, index, record, settings.position_filter, MasterOrSlave(settings));
  if (r.moved) ++track_points;
  if (r.applied) updated_index = index;
}

LineOutcome DecodeStation::Feed(std::string_view raw) {
  // What the periodic tasks would have done by now.
  clock = MakeDecodeClock(now_, clock_keeps_utc, hf, time_zone_h);
  if (HourTickDue(tables, HourOf(clock))) HourTick(tables, HourOf(clock));

  DecodeContext ctx{tables, state, settings, seams, clock};
  int updated = -1;
  std::string line(StripLeadingControls(raw));
  // A decoder may hand back a line carried inside this one; a small limit keeps a crafted
  // chain of them finite.
  for (int depth = 0; depth < 4; ++depth) {
    BeginReceivedLine(state);
    ++state.packets_received;
    StoreViewLine(state, line);
    DoRcvPkt(ctx, line);
    if (state.held_back.index > -1)
      ApplyUpdate(state.held_back.index, state.held_back.record, updated);
    if (tables.current_plist > -1 && state.store_request) {
      ApplyUpdate(tables.current_plist, state.work_record, updated);
    }
    if (state.object_update.index > -1) {
      ApplyUpdate(state.object_update.index, state.object_update.record, updated);
    }
    if (!state.has_follow_up) break;
    line = state.follow_up;
  }
  LineOutcome out;
  out.label = state.label;
  out.index = updated;
  if (updated >= 0 && updated <= kTableTop)
    out.record = tables.plist[static_cast<std::size_t>(updated)].Str();
  return out;
}

std::vector<std::string> SplitLines(std::string_view input) {
  std::vector<std::string> lines;
  std::string current;
  bool pending = false;
  for (std::size_t i = 0; i < input.size(); ++i) {
    const char c = input[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      pending = false;
      if (c == '\r' && i + 1 < input.size() && input[i + 1] == '\n') ++i;
      continue;
    }
    current.push_back(c);
    pending = true;
  }
  if (pending) lines.push_back(current);
  return lines;
}

bool ParseAt(std::string_view text, platform::DateTime& out) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  const std::string copy(text);
  const int n = std::sscanf(copy.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
  if (n < 5) return false;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
      s > 59 || y < 1 || y > 9999) {
    return false;
  }
  out = platform::DateTime{y, mo, d, h, mi, static_cast<double>(s)};
  return true;
}

void PrintTables(const DecodeStation& station, std::ostream& out) {
  const Tables& t = station.tables;
  out << "P-LIST " << t.p_count << "\n";
  for (int i = 0; i <= std::min(t.p_count, kMaxEntries); ++i) {
    out << i << "\t" << t.plist[static_cast<std::size_t>(i)].Trimmed() << "\n";
  }
  out << "LATEST " << t.latest_count << "\n";
  for (int i = 0; i <= std::min(t.latest_count, kMaxEntries); ++i) {
    out << i << "\t" << t.latest[static_cast<std::size_t>(i)].Trimmed() << "\n";
  }
  out << "PATHS " << t.latest_count << "\n";
  for (int i = 1; i <= std::min(t.latest_count, kMaxEntries); ++i) {
    out << i << "\t" << t.paths[static_cast<std::size_t>(i)].Trimmed() << "\n";
  }
  out << "ALL " << t.all_count << "\n";
  for (int i = 1; i <= std::min(t.all_count, kMaxEntries); ++i) {
    out << i << "\t" << t.all[static_cast<std::size_t>(i)].Trimmed() << "\n";
  }
  const int columns = std::clamp(t.hour_column, 0, kHourColumns - 1);
  out << "HEARD LOG " << columns << "\n";
  for (int r = 0; r <= std::min(t.latest_count, kHeardRows - 1); ++r) {
    out << r;
    for (int c = 1; c <= columns; ++c) {
      out << "\t" << t.heard_log[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
    }
    out << "\n";
  }
}

int RunDecodeCommand(const platform::Options& options, std::istream& in, std::ostream& out,
                     std::ostream& err, const DecodeStationLoader& loader) {
  std::string file;
  bool tables = false;
  platform::DateTime at;
  bool have_at = false;
  const auto& args = options.rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--decode") continue;
    if (a == "--tables") {
      tables = true;
    } else if (a == "--at") {
      if (i + 1 >= args.size() || !ParseAt(args[i + 1], at)) {
        err << "kova --decode: --at wants \"YYYY-MM-DD HH:MM:SS\"\n";
        return 2;
      }
      have_at = true;
      ++i;
    } else if (file.empty() && (a.empty() || a[0] != '-' || a == "-")) {
      file = a;
    } else {
      err << "kova --decode: unknown argument " << a << "\n";
      return 2;
    }
  }

  DecodeStation station;
  if (have_at) station.SetTime(at);
  station.SetOwnStation("NOCALL");
  if (loader) {
    std::string error;
    if (!loader(options.dir, station, error)) {
      err << "kova --decode: " << error << "\n";
      return 2;
    }
    if (have_at) station.SetTime(at);
  }

  std::string input;
  if (file.empty() || file == "-") {
    input.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else {
    std::ifstream f(file, std::ios::binary);
    if (!f) {
      err << "kova --decode: cannot read " << file << "\n";
      return 2;
    }
    input.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }

  for (const std::string& line : SplitLines(input)) {
    const LineOutcome r = station.Feed(line);
    out << r.label << "\t" << (r.index >= 0 ? std::to_string(r.index) : "-") << "\t" << r.record
        << "\n";
  }
  if (tables) PrintTables(station, out);
  return 0;
}

}  // namespace station
