#include "station/channel/info_forms.h"

#include "common/basic_string.h"

namespace station::channel {
namespace {

constexpr std::size_t kClassicLength = 19;  // latitude, table, longitude, symbol

bool IsTimeStamp(std::string_view text, std::size_t at) {
  if (text.size() < at + 7) return false;
  for (std::size_t i = 0; i < 6; ++i) {
    if (text[at + i] < '0' || text[at + i] > '9') return false;
  }
  const char zone = text[at + 6];
  return zone == 'z' || zone == 'h' || zone == '/';
}

// The position at `at` of `info` written into `out` in classic form: a compressed one
// decompressed, blanks and overlay put right, the comment's extensions taken out. `forced`
// is the table the classic reader needs ('\0' for any).
bool ClassicPosition(std::string_view info, std::size_t at, char forced, std::string& out,
                     InfoRewrite& r) {
  const std::size_t start = out.size();
  if (IsCompressedAt(info, at)) {
    Decompressed d;
    if (!Decompress(info, at, d, r.marks)) return false;
    r.compressed = true;
    out += d.position;
    out += d.course_speed;
    out += d.comment;
    out += info.substr(at + 13);
    if (forced != '\0' && out[start + 8] != forced) {
      if (r.marks.table == '\0') r.marks.table = out[start + 8];
      out[start + 8] = forced;
    }
  } else {
    out += info.substr(at);
    if (!NormaliseClassic(out, start, forced, r.marks)) return false;
  }
  r.extras = TakeCommentExtras(out, start + kClassicLength);
  if (r.marks.ambiguity == 0 && (r.extras.lat_hundredths != 0 || r.extras.lon_hundredths != 0)) {
    AddHundredths(out, start, false, r.extras.lat_hundredths);
    AddHundredths(out, start + 9, true, r.extras.lon_hundredths);
  }
  return true;
}

// "!", "/" and "@" reports, rewritten only when they carry something of today's forms.
void ClassicForms(std::string_view info, std::size_t at, InfoRewrite& r) {
  const bool compressed = IsCompressedAt(info, at);
  const bool classic = info.size() >= at + kClassicLength && info[at] >= '0' && info[at] <= '9';
  if (!compressed && !classic) return;
  if (classic && !ClassicNeedsWork(info, at) && !HasCommentExtras(info, at + kClassicLength)) {
    return;
  }
  r.kind = form::kPosition;
  r.info.assign(info.substr(0, at));
  r.bad = !ClassicPosition(info, at, '\0', r.info, r);
}

// ";" + name (9) + "*" or "_" + time stamp + position: the classic object, table "/".
void ObjectForm(std::string_view info, InfoRewrite& r) {
  r.kind = form::kObject;
  const char mark = common::CharAt(info, 11);
  if (info.size() < 19 || (mark != '*' && mark != '_') || !IsTimeStamp(info, 11)) {
    r.bad = true;
    return;
  }
  r.info.assign(info.substr(1, 17));
  r.bad = !ClassicPosition(info, 18, '/', r.info, r);
}

// ")" + name (3-9) + "!" or "_" + position: an object with the own time stamp.
void ItemForm(std::string_view info, std::string_view own_time_stamp, InfoRewrite& r) {
  r.kind = form::kItem;
  std::size_t end = 0;
  for (std::size_t i = 4; i <= 10 && i < info.size(); ++i) {
    if (info[i] == '!' || info[i] == '_') {
      end = i;
      break;
    }
  }
  if (end == 0) {
    r.bad = true;
    return;
  }
  r.info = common::PadRight(info.substr(1, end - 1), 9);
  r.info += info[end] == '!' ? '*' : '_';
  r.info += own_time_stamp;
  r.bad = !ClassicPosition(info, end + 1, '/', r.info, r);
}

void MicEForm(std::string_view destination, std::string_view info, std::string_view own_time_stamp,
              InfoRewrite& r) {
  r.kind = form::kMicE;
  r.mic_e = RewriteCurrentMicE(destination, info, own_time_stamp);
  if (!r.mic_e.valid) {
    r.bad = true;
    return;
  }
  r.info = r.mic_e.info;
  r.extras = r.mic_e.extras;
  // The position sits after "@" and the stamp.
  if (!NormaliseClassic(r.info, 8, '\0', r.marks)) {
    r.bad = true;
    return;
  }
  if (r.marks.ambiguity == 0) {
    AddHundredths(r.info, 8, false, r.extras.lat_hundredths);
    AddHundredths(r.info, 17, true, r.extras.lon_hundredths);
  }
}

}  // namespace

bool HasOtherTalker(std::string_view s) {
  if (s.size() < 7 || s[0] != '$' || s[1] != 'G' || s[6] != ',') return false;
  return s[2] == 'N' || s[2] == 'L' || s[2] == 'A' || s[2] == 'B';
}

InfoRewrite RewriteInfo(std::string_view destination, std::string_view info,
                        std::string_view own_time_stamp) {
  InfoRewrite r;
  if (info.empty()) return r;
  switch (info[0]) {
    case '`':
    case '\'':
      MicEForm(destination, info, own_time_stamp, r);
      break;
    case ';':
      ObjectForm(info, r);
      break;
    case ')':
      ItemForm(info, own_time_stamp, r);
      break;
    case '=': {
      // The fixed form of a station that takes messages: read as "!".
      std::string as_fixed(info);
      as_fixed[0] = '!';
      ClassicForms(as_fixed, 1, r);
      if (r.kind.empty()) {
        PositionMarks unchanged;
        r.bad = !NormaliseClassic(as_fixed, 1, '\0', unchanged);
        r.info = std::move(as_fixed);
      }
      r.kind = form::kMessagePosition;
      break;
    }
    case '!':
      // The station's own notices ("!KOVA1<", "!KOVAM>") and relayed weather ("!!") are no
      // positions.
      if (info.substr(0, 5) != "!KOVA") ClassicForms(info, 1, r);
      break;
    case '/':
    case '@':
      if (IsTimeStamp(info, 1)) ClassicForms(info, 8, r);
      break;
    case '$':
      // The NMEA parser reads every constellation's talker, and the checksum covers the
      // talker: the sentence is counted and passed on as it came.
      if (HasOtherTalker(info)) {
        r.kind = form::kNmeaTalker;
        r.info.assign(info);
      }
      break;
    default:
      break;
  }
  if (r.bad) r.info.clear();
  return r;
}

}  // namespace station::channel
