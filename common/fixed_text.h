// A text of fixed width addressed by 1-based columns: the station record, the LATEST and ALL
// lines, the named paths. It always holds exactly Width characters (blank-padded); reads and
// writes outside the columns are clipped, so nothing that arrives off the air can move a field
// or reach past the record.
//
//   FixedText<80> rec("N0CALL-9");
//   rec.Put(18, "@");            // column 18 becomes '@'
//   rec.Mid(26, 18);             // the position text, always 18 characters
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/basic_string.h"

namespace common {

template <std::size_t Width>
class FixedText {
 public:
  static constexpr std::size_t kWidth = Width;

  FixedText() { chars_.fill(' '); }
  explicit FixedText(std::string_view text) { Assign(text); }

  // Replaces the whole text: cut to the width or padded with blanks.
  void Assign(std::string_view text) {
    chars_.fill(' ');
    Put(1, text);
  }

  // Overwrites columns from `col` with `text`; what falls outside the record is dropped.
  void Put(long col, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const long c = col + static_cast<long>(i);
      if (c < 1) continue;
      if (c > static_cast<long>(Width)) break;
      chars_[static_cast<std::size_t>(c - 1)] = text[i];
    }
  }

  // Writes exactly `len` columns from `col`: text cut or padded with blanks.
  void PutField(long col, long len, std::string_view text) {
    if (len <= 0) return;
    Put(col, PadRight(text, static_cast<std::size_t>(len)));
  }

  void PutChar(long col, char c) {
    if (col >= 1 && col <= static_cast<long>(Width)) chars_[static_cast<std::size_t>(col - 1)] = c;
  }

  // Characters col..col+len-1; columns outside the record read as nothing.
  std::string_view Mid(long col, long len) const { return common::Mid(View(), col, len); }
  std::string_view From(long col) const { return common::MidFrom(View(), col); }
  // The character at col, or a blank outside the record.
  char At(long col) const {
    const char c = common::CharAt(View(), col);
    return c == '\0' && (col < 1 || col > static_cast<long>(Width)) ? ' ' : c;
  }

  std::string_view View() const { return {chars_.data(), Width}; }
  std::string Str() const { return std::string(View()); }
  std::string_view Trimmed() const { return TrimRight(View()); }
  bool IsBlank() const { return Trimmed().empty(); }

  bool operator==(const FixedText& other) const = default;

 private:
  std::array<char, Width> chars_;
};

using Record80 = FixedText<80>;

}  // namespace common
