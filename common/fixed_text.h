// A text of fixed width addressed by 1-based columns: the station record, the LATEST and ALL
// lines, the named paths. It always holds exactly Width characters (blank-padded); reads and
// writes outside the columns are clipped, so nothing that arrives off the air can move a field
// or reach past the record.
//
//   FixedText<80> rec("N0CALL-9");
//   rec.Put(18, "@");            // column 18 becomes '@'
//   rec.Mid(26, 18);             // the position text, always 18 characters
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "common/basic_string.h"

namespace common {
namespace fixed_text_detail {

// GCC 12, once the slicing helpers are inlined, takes a short temporary string's inline buffer
// for the whole source of a copy and warns of a read past it that the clipped length rules out
// (a false alarm).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
inline void CopyChars(char* to, const char* from, std::size_t n) {
  if (n > 0) std::memcpy(to, from, n);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace fixed_text_detail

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
    if (col > static_cast<long>(Width) || col < 1 - static_cast<long>(text.size())) return;
    if (col < 1) {
      text.remove_prefix(static_cast<std::size_t>(1 - col));
      col = 1;
    }
    const std::size_t at = static_cast<std::size_t>(col - 1);
    const std::size_t n = std::min(text.size(), Width - at);
    fixed_text_detail::CopyChars(chars_.data() + at, text.data(), n);
  }

  // Writes exactly `len` columns from `col`: text cut or padded with blanks.
  void PutField(long col, long len, std::string_view text) {
    if (len <= 0 || col > static_cast<long>(Width)) return;
    // Only the columns col..Width can change.
    const long span = std::min(len, static_cast<long>(Width) - col + 1);
    const std::string_view cut = Left(text, span);
    Put(col, cut);
    const long first = std::max(col + static_cast<long>(cut.size()), 1L);
    for (long c = first; c < col + span; ++c) chars_[static_cast<std::size_t>(c - 1)] = ' ';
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
