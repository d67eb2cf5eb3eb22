/*
 * Turns a current Mic-E report into a time-stamped "@" report with classic columns.
 * RewriteCurrentMicE reads the latitude, message bits and hemispheres from the destination, then
 * the longitude, speed, course and symbol from the information field, and lastly peels altitude,
 * radio marks and extras off the comment. Early returns leave `valid` false, so the other fields
 * count only once it is set. Blanked digits stay blank in the result and the precision rounding is
 * merely returned in `extras`; RewriteInfo's Mic-E path deals with both afterwards.
 */
#include "station/channel/mic_e_current.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "station/channel/base91.h"
#include "station/channel/fixed_digits.h"
#include "station/channel/position_text.h"

namespace station::channel {
namespace {

constexpr std::array<std::string_view, 8> kStatusTexts = {
    "Off duty....", "Enroute.....", "In Service..", "Returning...",
    "Committed...", "Special.....", "PRIORITY....", "EMERGENCY !!"};

// One destination character: its latitude digit (' ' for a blank) and its bit.
struct DestinationChar {
  char digit = '\0';  // '\0': not a Mic-E character
  bool bit = false;   // set (north, +100, west, message bit one)
  bool custom = false;
};

// A to K carry custom message bits and are accepted only where `message_position` is set, which
// the callers do for the first three characters; elsewhere they leave `digit` at '\0', which
// rejects the destination.
DestinationChar ReadDestination(char c, bool message_position) {
  DestinationChar d;
  if (c >= '0' && c <= '9') {
    d.digit = c;
  } else if (c == 'L') {
    d.digit = ' ';
  } else if (c >= 'P' && c <= 'Y') {
    d.digit = static_cast<char>('0' + (c - 'P'));
    d.bit = true;
  } else if (c == 'Z') {
    d.digit = ' ';
    d.bit = true;
  } else if (message_position && c >= 'A' && c <= 'J') {
    d.digit = static_cast<char>('0' + (c - 'A'));
    d.bit = d.custom = true;
  } else if (message_position && c == 'K') {
    d.digit = ' ';
    d.bit = d.custom = true;
  }
  return d;
}

int Value(char c) {
  const int v = static_cast<unsigned char>(c);
  return v >= 28 && v <= 127 ? v - 28 : -1;
}

// The radio-type marks: one leading ">", "]", "`" or "'"; a trailing "=" or "^" after a
// leading ">" or "]"; a trailing "_" and one character.
std::string_view StripRadioMarks(std::string_view comment, bool& had_lead) {
  had_lead = false;
  if (!comment.empty() && std::string_view(">]`'").find(comment[0]) != std::string_view::npos) {
    // Only ">" and "]" allow a trailing "=" or "^" to be dropped later; after the other two marks
    // it stays part of the comment.
    had_lead = comment[0] == '>' || comment[0] == ']';
    comment.remove_prefix(1);
  }
  return comment;
}

std::string_view StripTrailingMarks(std::string_view comment, bool had_lead) {
  if (had_lead && !comment.empty() && (comment.back() == '=' || comment.back() == '^')) {
    comment.remove_suffix(1);
  } else if (comment.size() >= 2 && comment[comment.size() - 2] == '_') {
    comment.remove_suffix(2);
  }
  return comment;
}

// "xxx}" at the start of the comment: metres above -10000 in base 91, as "/A=" feet.
std::string TakeAltitude(std::string_view& comment) {
  if (comment.size() < 4 || comment[3] != '}') return {};
  const long value = Base91Value(comment.substr(0, 3));
  if (value < 0) return {};
  comment.remove_prefix(4);
  // The digits "4V (values 1, 19, 53) make 8281 + 1729 + 53 = 10063, thus 63 metres, written
  // "/A=000207".
  const long feet = std::lround((value - 10000) * 3.28084);
  std::string text = "/A=";
  AppendZeroPadded(text, std::clamp(feet, -99999L, 999999L), 6);
  return text;
}

}  // namespace

bool IsMicEDestination(std::string_view destination) {
  if (destination.size() < 6) return false;
  for (std::size_t i = 0; i < 6; ++i) {
    if (ReadDestination(destination[i], i < 3).digit == '\0') return false;
  }
  return true;
}

CurrentMicE RewriteCurrentMicE(std::string_view destination, std::string_view info,
                               std::string_view own_time_stamp) {
  CurrentMicE out;
  if (destination.size() < 6 || info.size() < 9 || !IsCurrentMicEInfo(info[0])) return out;
  std::array<DestinationChar, 6> d{};
  for (std::size_t i = 0; i < 6; ++i) {
    d[i] = ReadDestination(destination[i], i < 3);
    if (d[i].digit == '\0') return out;
  }
  int degrees = Value(info[1]);
  int minutes = Value(info[2]);
  const int hundredths = Value(info[3]);
  const int sp = Value(info[4]);
  const int dc = Value(info[5]);
  const int se = Value(info[6]);
  const char symbol = info[7];
  const char table = info[8];
  if (degrees < 0 || minutes < 0 || hundredths < 0 || hundredths > 99 || sp < 0 || dc < 0 ||
      se < 0 || !IsTableCharacter(table) || symbol < '!' || symbol > '~') {
    return out;
  }
  // The +100 has to come first, as the two ranges below are reached only through it: 90 becomes
  // 190 and then 0, and 85 becomes 185 and then 105.
  if (d[4].bit) degrees += 100;
  if (degrees >= 180 && degrees <= 189) degrees -= 80;
  if (degrees >= 190 && degrees <= 199) degrees -= 190;
  if (minutes >= 60) minutes -= 60;
  if (degrees > 179 || minutes > 59) return out;
  // `dc` is shared: its tens are the units of the speed and its last digit the hundreds of the
  // course. With sp 80, dc 5 and se 62, the speed 800 wraps to 0 and the course 562 to 162.
  int speed = sp * 10 + dc / 10;
  if (speed >= 800) speed -= 800;
  int course = (dc % 10) * 100 + se;
  if (course >= 400) course -= 400;

  // Latitude digits, blanks mirrored into the longitude (ambiguity).
  std::string lat = {d[0].digit, d[1].digit, d[2].digit, d[3].digit,
                     '.',        d[4].digit, d[5].digit, d[3].bit ? 'N' : 'S'};
  std::string lon;
  AppendZeroPadded(lon, degrees, 3);
  AppendZeroPadded(lon, minutes, 2);
  lon += '.';
  AppendZeroPadded(lon, hundredths, 2);
  lon += d[5].bit ? 'W' : 'E';
  static constexpr std::array<std::size_t, 4> kBlankable = {6, 5, 3, 2};
  // The destination blanks latitude digits, so the longitude column one further loses the same
  // digit, and NormaliseClassic later centres both alike.
  for (std::size_t k = 0; k < kBlankable.size(); ++k) {
    if (lat[kBlankable[k]] == ' ') lon[kBlankable[k] + 1] = ' ';
  }

  out.custom = d[0].custom || d[1].custom || d[2].custom;
  // The bits count down from 7: "S32" sets only the first one, so 7 - 4 = 3, "Returning...".
  out.message_code = 7 - (4 * d[0].bit + 2 * d[1].bit + d[2].bit);
  out.label = info[0] == '`' ? "MIC" : "OLD";
  std::string tag = "/" + out.label;
  if (out.custom) {
    out.status_text = "Custom-" + std::to_string(out.message_code);
    tag += "/C" + std::to_string(out.message_code) + "/" + out.status_text;
  } else {
    out.status_text = std::string(kStatusTexts[static_cast<std::size_t>(out.message_code)]);
    tag += "/M" + std::to_string(out.message_code) + "/" + out.status_text;
  }

  // The altitude follows the symbol table, or (as some radios send it) the leading mark.
  bool had_lead = false;
  std::string_view rest = info.substr(9);
  // Tried before the radio marks are stripped because those marks are base-91 digits too: a
  // leading "]" is the first altitude digit when "}" stands fourth.
  std::string altitude = TakeAltitude(rest);
  rest = StripRadioMarks(rest, had_lead);
  if (altitude.empty()) altitude = TakeAltitude(rest);
  std::string comment(StripTrailingMarks(rest, had_lead));
  out.extras = TakeCommentExtras(comment, 0);
  std::string body = altitude;
  if (!altitude.empty() && !comment.empty()) body += ' ';
  body += comment;

  out.info.reserve(48 + body.size() + tag.size());
  out.info = "@";
  out.info.append(own_time_stamp).append(lat);
  out.info += table;
  out.info.append(lon);
  out.info += symbol;
  AppendZeroPadded(out.info, course, 3);
  out.info += '/';
  AppendZeroPadded(out.info, speed, 3);
  if (body.empty()) {
    out.info += tag;
  } else {
    out.info += " " + body;
    // Codes 6 and 7 (PRIORITY and EMERGENCY) keep their tag even beside a comment; other codes and
    // custom messages are tagged only when there is neither altitude nor comment.
    if (!out.custom && out.message_code >= 6) out.info += tag;
  }
  out.info += std::string(24, ' ');
  out.valid = true;
  return out;
}

}  // namespace station::channel
