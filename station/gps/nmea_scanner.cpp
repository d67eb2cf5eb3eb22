/*
 * Walks the comma-separated fields of a sentence and judges its talker and checksum. The scanner
 * holds only a view, so the sentence's text must outlive it. NextField moves the position and
 * Field reads from there without moving; the error flag stays raised until the caller clears it.
 */
#include "station/gps/nmea_scanner.h"

#include <algorithm>

namespace station::gps {

NmeaScanner::NmeaScanner(std::string_view sentence) {
  const std::size_t star = sentence.find('*');
  // With no star, find gives npos, the largest size_t, so min keeps the whole sentence.
  body_ = sentence.substr(0, std::min(star, sentence.size()));
  while (!body_.empty() && (body_.back() == '\r' || body_.back() == '\n')) body_.remove_suffix(1);
  if (static_cast<long>(body_.size()) > kMaxSentence) body_ = body_.substr(0, kMaxSentence);
}

char NmeaScanner::At(long column) const {
  if (column < 1 || column > End()) return '\0';
  return body_[static_cast<std::size_t>(column - 1)];
}

void NmeaScanner::NextField() {
  if (pos_ < 1 || pos_ > kMaxSentence) {
    error_ = true;
    pos_ = 1;
  }
  // The search includes the current column, so from an empty field, which sits on its own closing
  // comma, one call moves on by exactly one field.
  long p = pos_;
  while (p <= End() && At(p) != ',') ++p;
  if (p > End()) {
    error_ = true;
    pos_ = End() + 1;
    return;
  }
  pos_ = p + 1;
  if (pos_ > End() || At(pos_) == ',') error_ = true;
}

std::string_view NmeaScanner::Field() const {
  if (pos_ < 1 || pos_ > End()) return {};
  const std::string_view rest = body_.substr(static_cast<std::size_t>(pos_ - 1));
  return rest.substr(0, rest.find(','));
}

std::string_view NmeaScanner::FieldCut(long len) const {
  return Field().substr(0, static_cast<std::size_t>(std::max(0L, len)));
}

bool KnownTalker(std::string_view s) {
  if (s.size() < 3 || s[0] != '$') return false;
  if (s[1] == 'P') return true;
  const std::string_view talker = s.substr(1, 2);
  for (std::string_view known : {"GP", "GN", "GL", "GA", "GB", "BD", "LC", "HC", "II"}) {
    if (talker == known) return true;
  }
  return false;
}

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

ChecksumCheck CheckChecksum(std::string_view s) {
  const std::size_t star = s.find('*');
  if (star == std::string_view::npos || s.empty() || s[0] != '$') return ChecksumCheck::kAbsent;
  // Both hex digits must exist before they are read below.
  if (star + 2 >= s.size()) return ChecksumCheck::kBad;  // cut short
  const int high = HexValue(s[star + 1]);
  const int low = HexValue(s[star + 2]);
  if (high < 0 || low < 0) return ChecksumCheck::kBad;
  int sum = 0;
  // Starts at 1 to leave out the "$". The sum is compared as a number, so *47 means 4 * 16 + 7 =
  // 71, and lower-case digits match as well.
  for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(s[i]);
  return sum == high * 16 + low ? ChecksumCheck::kGood : ChecksumCheck::kBad;
}

}  // namespace station::gps
