// Bounds-safe text slicing with 1-based positions, the way every record and received line of
// the station is addressed. No argument, however wild, reads outside the text: positions past
// the end give an empty result, lengths are clipped.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Characters col..col+len-1 (1-based); as much of them as exists.
std::string_view Mid(std::string_view text, long col, long len);
// Characters col..end (1-based).
std::string_view MidFrom(std::string_view text, long col);
std::string_view Left(std::string_view text, long len);
std::string_view Right(std::string_view text, long len);
// The character at a 1-based column, or '\0' when the column is outside the text.
char CharAt(std::string_view text, long col);
// 1-based position of needle at or after `from`; 0 when absent (an empty needle is found at from).
long Instr(std::string_view text, std::string_view needle, long from = 1);

std::string_view TrimRight(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view Trim(std::string_view text);
std::string Upper(std::string_view text);
// text cut to width, or padded on the right with blanks to width.
std::string PadRight(std::string_view text, size_t width);
// text cut to its last `width` characters, or padded on the left with blanks.
std::string PadLeft(std::string_view text, size_t width);

}  // namespace common
