/*
 * Decodes a capture of received lines in one run and prints one result per line, then the tables
 * and counts on request. RunDecodeCommand reads the arguments, sets up a DecodeStation and passes
 * each line from the splitter to Feed, which runs it through the intake. Stored entries come back
 * through StationUpdated, and Feed turns them and the heard text into a LineOutcome. DecodeOutput
 * and LabelCounts use that outcome before the next line overwrites it. The setup order matters:
 * clock, own station, loader, then input.
 */
#include "station/decode/batch/batch_decode.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "platform/files/station_dir.h"
#include "station/core/config/config_file.h"
#include "station/core/lines/line_reader.h"
#include "station/core/state/errors.h"
#include "station/decode/decode_helpers.h"
#include "station/decode/do_rcv_pkt.h"
#include "station/decode/table_moves.h"
#include "station/state/station_views.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

// Input is read and output written in pieces of about this size.
constexpr std::size_t kInputPieceBytes = 64 * 1024;
constexpr std::size_t kOutputPieceBytes = 64 * 1024;

// One output line per input line, gathered and written in pieces.
class DecodeOutput {
 public:
  explicit DecodeOutput(std::ostream& out) : out_(out) { text_.reserve(kOutputPieceBytes + 256); }
  DecodeOutput(const DecodeOutput&) = delete;
  DecodeOutput& operator=(const DecodeOutput&) = delete;

  void Line(const LineOutcome& r) {
    char digits[16];
    std::size_t digit_count = 1;
    // Index 0 is a real entry, the own station; only a negative index, for a line that stored
    // nothing, prints as "-".
    if (r.index >= 0) {
      digit_count = static_cast<std::size_t>(
          std::to_chars(digits, digits + sizeof digits, r.index).ptr - digits);
    } else {
      digits[0] = '-';
    }
    // The line's room is made once and its parts copied in.
    const std::size_t at = text_.size();
    // For a label of 4, index 12 and a record of 60 characters this adds 4 + 1 + 2 + 1 + 60 + 1 =
    // 69; the copies below must fill exactly that.
    text_.resize(at + r.label.size() + 1 + digit_count + 1 + r.record.size() + 1);
    char* out = text_.data() + at;
    out = Copy(out, r.label);
    *out++ = '\t';
    out = Copy(out, std::string_view(digits, digit_count));
    *out++ = '\t';
    out = Copy(out, r.record);
    *out = '\n';
    if (text_.size() >= kOutputPieceBytes) Flush();
  }

  void Flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

 private:
  static char* Copy(char* to, std::string_view text) {
    // An empty view may have a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty()) std::memcpy(to, text.data(), text.size());
    return to + text.size();
  }

  std::ostream& out_;
  std::string text_;
};

// How many lines got each label. A line's label is nearly always one of a few seen before: a
// small table remembers the map entry of each by a hash of its text, so counting a line is a
// short compare, and the map is walked only for a label not in its slot.
class LabelCounts {
 public:
  explicit LabelCounts(std::map<std::string, long>& labels) : labels_(labels) {}

  void Count(std::string_view label) {
    Slot& slot = slots_[SlotOf(label)];
    // An unused slot has an empty label, so an empty text would match it; the null test stops
    // that. Two labels sharing a slot only displace each other, as their counts live in the map.
    if (slot.count == nullptr || slot.label != label) {
      auto& entry = *labels_.try_emplace(std::string(label), 0).first;
      // The slot views the map's key and not the caller's text, which is overwritten by the next
      // line.
      slot = {entry.first, &entry.second};  // map entries stay where they are
    }
    ++*slot.count;
  }

 private:
  struct Slot {
    std::string_view label;
    long* count = nullptr;
  };
  static std::size_t SlotOf(std::string_view label) {
    // front() and back() need a character, so the empty label gets slot 0. "Hrd:" has 4
    // characters, 'H' is 72 and ':' is 58: 28 + 216 + 58 = 302, which gives slot 46.
    if (label.empty()) return 0;
    const auto first = static_cast<unsigned char>(label.front());
    const auto last = static_cast<unsigned char>(label.back());
    return (label.size() * 7 + first * 3 + last) % kSlots;
  }
  static constexpr std::size_t kSlots = 64;

  std::map<std::string, long>& labels_;
  std::array<Slot, kSlots> slots_{};
};

}  // namespace

DecodeStation::DecodeStation()
    : station_(std::make_unique<StationState>()),
      packet_gps_(station_->tables, station_->loop, station_->settings, station_->gps, clock_),
      movement_(station_->tables, station_->settings),
      listeners_{this},
      updater_(SpineStateOf(*station_), movement_, static_cast<StationDrawer&>(*this),
               static_cast<GpsReader&>(*this), listeners_),
      station_state(*station_),
      tables(station_->tables),
      state(station_->decode),
      settings(station_->settings) {
  Connect({});
  FollowTableMoves(tables, station_->loop.pending_own_update, station_->loop.current_index,
                   state.held_back.index, state.object_update.index);
  SetOwnStation("NOCALL");
}

void DecodeStation::StationUpdated(const StationUpdateEvent& event) {
  // Feed sets this to -1 before each line; if one line stores several entries, the last is
  // reported.
  if (event.stored) stored_index_ = event.index;
  if (event.moved) ++track_points;
}

DecodeStation::~DecodeStation() = default;

DecodeClock DecodeStation::ClockTexts() {
  return clock_texts_.At(settings, clock_);
}

void DecodeStation::Connect(const DecodeCollaborators& collaborators, DecodeScreen* screen) {
  // The old intake refers to the old decoder, so it goes first; only then can the decoder be
  // replaced.
  intake_.reset();
  decoder_ = std::make_unique<StationDecoder>(tables, state, settings, station_->screen, clock_,
                                              screen ? *screen : no_screen_, collaborators);
  GpsReader& no_gps = *this;
  intake_ = std::make_unique<ReceivedLineIntake>(SpineStateOf(*station_), *decoder_, no_gps,
                                                 updater_, clock_);
}

DecodeCollaborators DecodeStation::DecoderOwnParts() {
  DecodeCollaborators parts;
  // The pointers lead to members of this station, so the parts must not be used after it is gone.
  parts.objects = &object_rule_;
  parts.compact_beacons = &compact_beacons_;
  parts.dx = &dx_spots_;
  parts.relayed_weather = &received_weather_;
  parts.gps = &packet_gps_;
  return parts;
}

void DecodeStation::UseStationFiles(const std::string& dir) {
  files_ = std::make_unique<platform::StationDir>(dir);
  dx_spots_.UsePrefixFiles(files_.get());
}

void DecodeStation::SetOwnStation(std::string_view callsign) {
  const DecodeClock clock = ClockTexts();
  // Both records start with the same 25 characters: 9 of callsign, a blank, the two times and the
  // "@". The position must begin in column 26, which leaves 14 for the two times.
  const std::string first =
      common::PadRight(callsign, 9) + " " + clock.received_time + " " + "@" + clock.time_stamp;
  tables.plist[0].Assign(first + "0000.00N/00000.00W/NewUser");
  tables.latest[0].Assign(first + "KOVA 7.7e on line.");
}

void DecodeStation::SetTime(const platform::DateTime& now) {
  clock_.Set(now);
}

LineOutcome DecodeStation::Feed(std::string_view raw) {
  LineOutcome out;
  Feed(raw, out);
  return out;
}

void DecodeStation::Feed(std::string_view raw, LineOutcome& out) {
  // What the periodic tasks would have done by now.
  const int hour = HourOf(clock_texts_.At(settings, clock_));
  // Done before the line is handled, so that what the line adds falls in the new hour.
  if (HourTickDue(tables, hour)) HourTick(tables, hour);

  // As the port's line reader hands lines to the intake.
  // The line's room is kept from line to line.
  line_.assign(raw);
  StripLeadingControls(line_);
  // These three hold the results of one line. Left alone, a line that stores nothing would show
  // the label and entry of the line before.
  station_state.loop.updated = false;
  station_state.loop.heard_text = "Hrd:";
  stored_index_ = -1;
  SettleCallIndex(tables);  // nothing holds an entry between lines
  intake_->HandleLine(line_);

  out.label.assign(station_state.loop.heard_text);
  out.index = stored_index_;
  // The record is read after the intake is done, so it shows the entry as the line left it. The
  // caller reuses out, so the record is cleared when there is no entry.
  if (out.index >= 0 && out.index <= kTableTop) {
    out.record.assign(tables.plist[static_cast<std::size_t>(out.index)].View());
  } else {
    out.record.clear();
  }
}

// Has to step through the arguments as RunDecodeCommand does. From "--at", T, "/ABC", "log",
// "/DEF" it gives "/ABC": the value of --at is skipped and "log" ends the search.
std::vector<std::string> DecodeSwitches(const std::vector<std::string>& args) {
  std::vector<std::string> switches;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--at") {
      ++i;
    } else if (IsSlashSwitch(a)) {
      switches.push_back(a);
    } else if (a.empty() || a[0] != '-' || a == "-") {
      break;  // the file: what follows it is no switch
    }
  }
  return switches;
}

DecodeStationLoader ConfigurationLoader(std::vector<std::string> args) {
  return [args](const std::string& dir, DecodeStation& station, std::string& /*error*/) {
    platform::StationDir files(dir);
    station.UseStationFiles(dir);
    auto read = std::make_unique<StationState>();
    // The switches come first because the name of the configuration file depends on the settings.
    ApplyCommandLine(args, read->settings);
    const std::string name = HostConfigName(ConfigFileName(read->settings));
    const std::optional<std::string> text = files.ReadFile(name);
    if (!text) return true;  // no configuration: the first-run defaults
    try {
      ParseConfiguration(*text, ConfigurationOf(*read), station.ClockTexts().received_time);
    } catch (const StationError&) {
      // A short or damaged file: the items read so far count, the rest keep their defaults.
    }
    // The settings and the own station's records; the screen stays a batch station's.
    station.settings = read->settings;
    // These replace the records SetOwnStation wrote, so the loader must run after it.
    station.tables.plist[0] = read->tables.plist[0];
    station.tables.latest[0] = read->tables.latest[0];
    station.tables.ssid_symbols = read->settings.ssid_symbols;
    return true;
  };
}

std::vector<std::string> SplitLines(std::string_view input) {
  std::vector<std::string> lines;
  LineSplitter splitter;
  const auto take = [&lines](std::string_view line) { lines.emplace_back(line); };
  splitter.Feed(input, take);
  splitter.Finish(take);
  return lines;
}

bool ParseAt(std::string_view text, platform::DateTime& out) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  const std::string copy(text);
  const int n = std::sscanf(copy.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
  // Five fields are enough: without seconds s stays 0. On a failure out is left untouched.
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
  // The heading shows the count as it stands, while the rows stop at kMaxEntries. P-LIST and
  // LATEST include entry 0, the own station; PATHS and ALL start at 1.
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
  // Columns count from 1, so hour_column 0 gives rows with only their number, and a value past the
  // table is cut to its last column.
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

void PrintStats(const std::map<std::string, long>& labels,
                const std::map<std::string, ReportCount, std::less<>>& reports, std::ostream& out) {
  out << "LABELS " << labels.size() << "\n";
  for (const auto& [label, count] : labels) out << label << "\t" << count << "\n";
  out << "REPORTS " << reports.size() << "\tdecoded\tnot decoded\n";
  for (const auto& [kind, count] : reports) {
    out << kind << "\t" << count.decoded << "\t" << count.not_decoded << "\n";
  }
}

// Returns 0 once the input has been read to its end, and 2 for a bad argument, a loader failure or
// a file that cannot be opened; those end the run before a line is decoded.
int RunDecodeCommand(const platform::Options& options, std::istream& in, std::ostream& out,
                     std::ostream& err, const DecodeStationLoader& loader) {
  std::string file;
  bool tables = false;
  bool stats = false;
  bool station_filter = false;
  platform::DateTime at;
  bool have_at = false;
  const auto& args = options.rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--decode") continue;
    if (a == "--tables") {
      tables = true;
    } else if (a == "--stats") {
      stats = true;
    } else if (a == "--station-filter") {
      station_filter = true;
    } else if (a == "--at") {
      if (i + 1 >= args.size() || !ParseAt(args[i + 1], at)) {
        err << "kova --decode: --at wants \"YYYY-MM-DD HH:MM:SS\"\n";
        return 2;
      }
      have_at = true;
      ++i;
    } else if (file.empty() && IsSlashSwitch(a)) {
      continue;  // a "/XXX" switch: the configuration loader reads it
    } else if (file.empty() && (a.empty() || a[0] != '-' || a == "-")) {
      // Only one file is taken: a second name, or a switch after the first, falls through to the
      // error below.
      file = a;
    } else {
      err << "kova --decode: unknown argument " << a << "\n";
      return 2;
    }
  }

  DecodeStation station;
  station.Connect(station.DecoderOwnParts());
  // The clock is set first because SetOwnStation writes its texts into both records.
  if (have_at) station.SetTime(at);
  station.SetOwnStation("NOCALL");
  if (loader) {
    std::string error;
    if (!loader(options.dir, station, error)) {
      err << "kova --decode: " << error << "\n";
      return 2;
    }
    // A loader may change anything in the station, so the asked time is set again.
    if (have_at) station.SetTime(at);
  }
  // A capture is decoded as it is, whatever its destinations; the station's own filter on ask.
  if (!station_filter) station.settings.open_channel = true;

  std::ifstream file_in;
  std::istream* source = &in;
  if (!file.empty() && file != "-") {
    // Binary, so that line ends and control bytes reach the splitter unchanged.
    file_in.open(file, std::ios::binary);
    if (!file_in) {
      err << "kova --decode: cannot read " << file << "\n";
      return 2;
    }
    source = &file_in;
  }

  std::map<std::string, long> labels;
  LabelCounts label_counts(labels);
  DecodeOutput output(out);
  LineSplitter splitter;
  LineOutcome r;
  const auto decode = [&](std::string_view line) {
    station.Feed(line, r);
    output.Line(r);
    label_counts.Count(r.label);
  };
  std::vector<char> piece(kInputPieceBytes);
  std::streambuf* bytes = source->rdbuf();
  for (;;) {
    // A piece may end inside a line; the splitter carries the rest over to the next Feed, and
    // Finish gives out a last line that has no end.
    const std::streamsize got =
        bytes->sgetn(piece.data(), static_cast<std::streamsize>(piece.size()));
    if (got <= 0) break;
    splitter.Feed(std::string_view(piece.data(), static_cast<std::size_t>(got)), decode);
  }
  splitter.Finish(decode);
  // The gathered lines must go out before the tables, which are written straight to the same
  // stream.
  output.Flush();
  if (tables) PrintTables(station, out);
  if (stats) PrintStats(labels, station.state.report_counts, out);
  return 0;
}

}  // namespace station
