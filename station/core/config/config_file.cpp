/*
 * Turns the station's settings into configuration text and back. ConfigLines binds the lines to
 * fields of the state, and both directions walk that one table: ConfigurationText writes through
 * WriteLine, while ParseConfiguration cuts the text with SplitLines and hands a line to its
 * whole-line reader or to SplitItems and ReadItem. A line's number is its position in the table,
 * so the order of entries is the file format. Values go straight into the caller's state, so a
 * failure part way leaves earlier ones changed. ApplyCommandLine picks the extension, so it must
 * run before a load.
 */
#include "station/core/config/config_file.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/core/state/errors.h"

namespace station {
namespace {

// One item of a list line and where it lives in the state.
struct Item {
  enum class Kind { kText, kNumber, kFlag, kReservedNumber, kReservedText };
  Kind kind;
  // At most one of these pointers is set, matching the kind; both reserved kinds leave them all
  // null. They point into the caller's state, which must outlive the item.
  std::string* text = nullptr;
  double* number = nullptr;
  bool* flag = nullptr;
};

Item Text(std::string& s) {
  return {Item::Kind::kText, &s, nullptr, nullptr};
}
Item Number(double& d) {
  return {Item::Kind::kNumber, nullptr, &d, nullptr};
}
Item Flag(bool& b) {
  return {Item::Kind::kFlag, nullptr, nullptr, &b};
}
// A reserved place holds a position in the line: it is written as a fixed 0 and its value is
// ignored on reading, but it must still be present or the line has too few items.
Item ReservedNumber() {
  return {Item::Kind::kReservedNumber};
}
Item ReservedText() {
  return {Item::Kind::kReservedText};
}

// A line is either a list of items or one whole text with its own reader and writer.
struct LineFormat {
  std::vector<Item> items;
  // Left empty for a list line. WriteLine and ParseConfiguration test these two functions to tell
  // the kinds apart, so a whole line needs both of them set.
  std::function<void(std::string_view)> read_whole;
  std::function<std::string()> write_whole;
};

LineFormat List(std::vector<Item> items) {
  return {std::move(items), nullptr, nullptr};
}
LineFormat Whole(std::function<void(std::string_view)> read, std::function<std::string()> write) {
  return {{}, std::move(read), std::move(write)};
}

// The stamp is copied into a string because the reader runs later, when the caller's view may no
// longer be valid. The record itself is captured by reference, so it must outlive the line.
LineFormat RecordLine(common::Record80& record, std::string_view day_hour_minute) {
  const std::string dhm(day_hour_minute);
  return Whole(
      [&record, dhm](std::string_view line) {
        record.Assign(line);
        // The stamp goes in after Assign, which would otherwise overwrite it with the one from the
        // file. An empty stamp leaves the record as it was read.
        if (!dhm.empty()) record.PutField(11, 6, dhm);
      },
      [&record] { return std::string(record.Trimmed()); });
}

LineFormat MapListLine(std::string& name) {
  return Whole(
      [&name](std::string_view line) {
        // Positions count from 1 and 0 means no comma. For "maplist.dc,extra" the comma is at 11,
        // so the first 10 characters are kept.
        const long comma = common::Instr(line, ",");
        name = std::string(comma > 0 ? common::Left(line, comma - 1) : line);
        // Upper case serves the comparison alone, so an accepted name keeps its own case. Any name
        // that does not start with MAPLIST, an empty one included, becomes the default.
        if (common::Upper(common::Left(name, 7)) != "MAPLIST") name = "MAPLIST.USA";
      },
      [&name] { return name; });
}

LineFormat MaxIntervalLine(double& seconds) {
  // ParseNumber takes the number at the front and tolerates the words after it, which the strict
  // ParseWholeNumber used for list items is not asked to do.
  return Whole([&seconds](std::string_view line) { seconds = common::ParseNumber(line); },
               [&seconds] {
                 return common::FormatNumber(seconds) + " , Maximum time period between packets";
               });
}

// A width of 0 means no limit. A width cuts the text on reading; writing gives the text back as it
// stands.
LineFormat TextLine(std::string& text, size_t width = 0) {
  return Whole(
      [&text, width](std::string_view line) {
        text = std::string(width > 0 ? common::Left(line, static_cast<long>(width)) : line);
      },
      [&text] { return text; });
}

LineFormat ViewLine(double& lat, double& lon, double& range) {
  return List({Number(lat), Number(lon), Number(range)});
}

// The 47 lines, bound to the state. The same table serves reading and writing, so the two
// cannot drift apart.
std::vector<LineFormat> ConfigLines(const ConfigurationData& st, std::string_view day_hour_minute) {
  Settings& s = st.settings;
  const ConfiguredView& v = st.view;
  auto& views = st.view.saved_views;
  std::vector<LineFormat> lines;
  lines.push_back(RecordLine(st.tables.plist[0], day_hour_minute));  // 1
  // The empty stamp keeps the time found in the file; only the first record gets a new one.
  lines.push_back(RecordLine(st.tables.latest[0], {}));              // 2
  lines.push_back(MapListLine(s.map_list_name));                     // 3
  lines.push_back(List({Text(s.tnc_port_name), Text(s.first_port_device)}));
  lines.push_back(List({Number(s.tnc_type), Number(s.dual_port_tnc)}));
  lines.push_back(List({Flag(s.tnc_present), Text(s.tnc_baud_text), Flag(s.device_600_baud)}));
  lines.push_back(ViewLine(v.centre_latitude, v.centre_longitude, v.range));  // 7
  lines.push_back(MaxIntervalLine(s.max_packet_interval_s));                  // 8
  lines.push_back(TextLine(s.unproto_path));                                  // 9
  lines.push_back(List({ReservedText(), Flag(s.hf)}));                        // 10
  lines.push_back(List({Flag(s.gps_on_second_port), Text(s.second_port_name)}));
  lines.push_back(List(
      {Flag(s.single_port_mode), Flag(s.hardware_single_port), Text(s.second_port_baud_text)}));
  lines.push_back(List(
      {Number(s.weather_station_type), Number(s.rain_gauge_resolution), Flag(s.other_wx_symbols)}));
  lines.push_back(List({Number(s.df_unit), Number(s.df_setup_unit)}));
  lines.push_back(List({Flag(s.klynas_street_output), Flag(s.other_device)}));  // 15
  lines.push_back(List({Flag(s.autospace), Flag(s.space_format)}));
  lines.push_back(List({Number(s.poll_period_s), Number(s.gps_transmit_period_s)}));
  lines.push_back(List({Flag(s.dgps), Flag(s.arnav)}));
  // Five placeholders keep this line in the file so that the lines after it hold their numbers.
  lines.push_back(List(
      {ReservedNumber(), ReservedNumber(), ReservedNumber(), ReservedNumber(), ReservedNumber()}));
  lines.push_back(List({Number(s.time_zone_h), Flag(s.pc_clock_utc), Flag(s.other_beacons)}));
  lines.push_back(List({Flag(s.beeps_off), Flag(s.screen_saver)}));  // 21
  lines.push_back(List({Flag(s.dx_mode), Number(s.cw_speed_wpm), Flag(s.packet_log)}));
  lines.push_back(List({Flag(s.dx_frequency_display), Number(s.dx_band_filter)}));
  lines.push_back(List({Number(s.redraw_period_s), Number(s.magnetic_variation_deg),
                        Number(s.average_ground_level_ft)}));
  lines.push_back(List({Number(s.wx_alarm_high_temp), Number(s.wx_alarm_low_temp),
                        Number(s.wx_alarm_rain_tenths), Number(s.wx_alarm_wind), Flag(s.metric),
                        Number(s.wx_alarm_range_miles)}));
  lines.push_back(List({Text(s.relay_name), Number(s.max_text_rows), Text(s.altnet_to_address)}));
  lines.push_back(List(
      {Flag(s.inputs_locked), Flag(s.map_redraw), Number(s.wx_label_kind), Flag(s.wx_just_w)}));
  lines.push_back(List({Number(s.lan_mode), Number(s.net_period_s), Text(s.net_path)}));
  lines.push_back(List({Number(s.reference_lat_deg), Number(s.reference_lon_deg)}));
  lines.push_back(List({Text(s.alt_path_name), Number(s.alt_path_percent), Flag(s.dead_reckoning),
                        Flag(s.junk_filter), Flag(s.two_port), Flag(s.hf_gate)}));
  lines.push_back(List({Number(s.nmea_sentence_choice), ReservedNumber()}));  // 31
  for (int path = 1; path <= 12; ++path) {
    lines.push_back(TextLine(s.named_paths[static_cast<size_t>(path)], 64));  // 32-43
  }
  for (int key : {3, 5, 7, 9}) {
    auto& view = views[static_cast<size_t>(key)];
    lines.push_back(ViewLine(view.latitude, view.longitude, view.range));  // 44-47
  }
  return lines;
}

std::string WriteItem(const Item& item) {
  switch (item.kind) {
    case Item::Kind::kText:
      // The quotes let a text hold commas: A,B is written as "A,B" and comes back as one item.
      return "\"" + *item.text + "\"";
    case Item::Kind::kNumber:
      return common::FormatListItem(*item.number);
    case Item::Kind::kFlag:
      return *item.flag ? "-1" : "0";
    case Item::Kind::kReservedNumber:
      return "0";
    case Item::Kind::kReservedText:
      return "\"\"";
  }
  // Reached for no listed kind; it gives the function a result after the switch.
  return {};
}

std::string WriteLine(const LineFormat& line) {
  // Trailing blanks of a whole line are dropped here, so they do not survive a save and a load.
  // Leading ones stay, as in " VIA RELAY,WIDE".
  if (line.write_whole) return std::string(common::TrimRight(line.write_whole()));
  std::string out;
  for (size_t i = 0; i < line.items.size(); ++i) {
    if (i > 0) out += ",";
    out += WriteItem(line.items[i]);
  }
  return out;
}

// Items of a list line: comma-separated, a quoted item may hold commas, unquoted items are
// trimmed.
std::vector<std::string> SplitItems(std::string_view line) {
  std::vector<std::string> items;
  size_t i = 0;
  for (;;) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::string item;
    if (i < line.size() && line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      // Without a closing quote the item runs to the end of the line.
      const size_t end = close == std::string_view::npos ? line.size() : close;
      item = std::string(line.substr(i + 1, end - i - 1));
      // Searching from the closing quote skips whatever stands between it and the next comma: "A"B
      // gives A. With no comma left, i becomes npos and ends the loop.
      i = line.find(',', end);
    } else {
      const size_t comma = line.find(',', i);
      const size_t end = comma == std::string_view::npos ? line.size() : comma;
      item = std::string(common::Trim(line.substr(i, end - i)));
      i = comma;
    }
    items.push_back(std::move(item));
    if (i == std::string_view::npos) break;
    // Steps over the comma, so the next round starts at the following item or at the end of the
    // line.
    ++i;
  }
  return items;
}

// Stores one item; false when a number item holds no number.
bool ReadItem(const Item& item, const std::string& text) {
  switch (item.kind) {
    case Item::Kind::kText:
      // A double quote cannot be written back inside a quoted text, so it is not kept.
      *item.text = text;
      std::erase(*item.text, '"');
      return true;
    case Item::Kind::kNumber:
    case Item::Kind::kFlag: {
      // The whole text has to be a number, not a whole-valued one: 2.5 is accepted, while abc and
      // an empty text are refused.
      const auto value = common::ParseWholeNumber(text);
      if (!value) return false;
      // The pointer that is set decides the target. A flag is true for any value but 0, so 1 in a
      // hand-edited file works as well as -1.
      if (item.number) *item.number = *value;
      if (item.flag) *item.flag = *value != 0;
      return true;
    }
    case Item::Kind::kReservedNumber:
    case Item::Kind::kReservedText:
      return true;
  }
  return true;
}

// Takes CR LF, a lone LF or a lone CR as one line end. Empty lines in between are kept, since an
// empty text is a valid whole line and dropping it would shift the rest. The views point into the
// text, which must stay alive.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    // Treats the LF after a CR as part of the same break; otherwise each CR LF would give an extra
    // empty line.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::string Unrooted(const std::string& name) {
  return name.starts_with('\\') ? name.substr(1) : name;
}

// Running out of lines, too few items and a bad number all use the same error kind; the detail
// tells them apart. The name is shown without its leading backslash and trailing blanks.
[[noreturn]] void Damaged(const std::string& name, int line, const char* what) {
  throw StationError(ErrorKind::kInputPastEnd, Unrooted(HostConfigName(name)) +
                                                   " is damaged at line " + std::to_string(line) +
                                                   " (" + what + ")");
}

}  // namespace

std::string ConfigFileName(const Settings& settings) {
  return "\\CFIG77d." + settings.config_extension;
}

std::string HostConfigName(const std::string& dos_name) {
  return std::string(common::TrimRight(dos_name));
}

bool IsExtensionText(std::string_view text) {
  if (text.empty() || text.size() > 3) return false;
  // The cast matters because isalnum is undefined for negative values, which a plain char above
  // 127 can have.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Stricter than ApplyCommandLine, which looks at no more than three characters: "/mobile" is no
// switch here, yet there it sets the extension "mob".
bool IsSlashSwitch(std::string_view arg) {
  return arg.size() >= 2 && arg[0] == '/' && IsExtensionText(arg.substr(1));
}

void ApplyCommandLine(const std::vector<std::string>& args, Settings& settings) {
  for (const std::string& arg : args) {
    if (arg.size() < 2 || arg[0] != '/') continue;
    // Mid counts from 1, so this takes up to three characters after the slash.
    const std::string letters(common::Mid(arg, 2, 3));
    if (!IsExtensionText(letters)) continue;  // "/..", "/\x": not a file extension
    // Compared as a whole, so "/b" asks for the backup while "/BX" is an extension.
    if (common::Upper(letters) == "B") {
      settings.load_backup_at_start = true;
    } else {
      // With several extensions the last one wins. The case is kept as typed.
      settings.config_extension = letters;
    }
  }
}

std::string ConfigurationText(const ConfigurationData& state) {
  // The table binds mutable references; writing only reads through them.
  const ConfigurationData& st = state;
  std::string out;
  for (const LineFormat& line : ConfigLines(st, {})) out += WriteLine(line) + "\r\n";
  return out;
}

// Expects at least 47 lines; further lines, and further items on a list line, are ignored. The
// extension must already be set, as it names the file in errors.
void ParseConfiguration(std::string_view text, const ConfigurationData& state,
                        std::string_view day_hour_minute) {
  const std::string name = ConfigFileName(state.settings);
  const std::vector<LineFormat> formats = ConfigLines(state, day_hour_minute);
  const std::vector<std::string_view> lines = SplitLines(text);
  for (size_t n = 0; n < formats.size(); ++n) {
    const int number = static_cast<int>(n) + 1;
    // Checked just before a line is needed, so all the lines that are there get stored before the
    // error is thrown.
    if (n >= lines.size()) Damaged(name, number, "end of file");
    const LineFormat& line = formats[n];
    if (line.read_whole) {
      line.read_whole(lines[n]);
      continue;
    }
    const std::vector<std::string> items = SplitItems(lines[n]);
    for (size_t i = 0; i < line.items.size(); ++i) {
      if (i >= items.size()) Damaged(name, number, "too few items");
      if (!ReadItem(line.items[i], items[i])) Damaged(name, number, "not a number");
    }
    if (number == 26) state.settings.max_text_rows_read = true;
  }
}

}  // namespace station
