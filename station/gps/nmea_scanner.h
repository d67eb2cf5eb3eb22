// Reading the fields of one NMEA 0183 sentence. Every read is bounded by the sentence's own
// length: a field cut short or missing reads as blank and raises the field error, never as
// characters of something else.
//
//   $GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47
//   ^ column 1       the scanner starts on the comma after the sentence name (column 7)
#pragma once

#include <string_view>

namespace station::gps {

// The longest sentence the scanner walks (NMEA allows 82 characters; some receivers send
// a few more).
inline constexpr long kMaxSentence = 99;

class NmeaScanner {
 public:
  // `sentence` starts at its "$"; what follows a "*" is the checksum, not a field.
  explicit NmeaScanner(std::string_view sentence);

  // Moves to the first character after the next comma at or after the scanner and sets the
  // field error when there is no further comma or that field is empty.
  void NextField();
  // The current field (up to the next comma or the end).
  std::string_view Field() const;
  // `len` characters of the current field, no more than the field holds.
  std::string_view FieldCut(long len) const;
  // The character at a 1-based column; '\0' outside the sentence.
  char At(long column) const;

  long Position() const { return pos_; }
  void MoveTo(long column) { pos_ = column; }
  long End() const { return static_cast<long>(body_.size()); }
  bool Error() const { return error_; }
  void ClearError() { error_ = false; }

 private:
  std::string_view body_;  // the sentence up to its "*"
  long pos_ = 7;           // 1-based
  bool error_ = false;
};

// The sentence name's talker, accepted for a position receiver: GP (GPS), GN (several
// systems), GL (GLONASS), GA (Galileo), GB and BD (BeiDou), LC (LORAN-C) and the proprietary
// "P" sentences.
bool KnownTalker(std::string_view sentence);

enum class ChecksumCheck { kAbsent, kGood, kBad };
// The "*hh" checksum: exclusive-or of the characters between "$" and "*".
ChecksumCheck CheckChecksum(std::string_view sentence);

}  // namespace station::gps
