#include "common/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace common {
namespace {

// Seven significant digits of |value|: the digit string without trailing zeros and the
// decimal exponent of its first digit.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits SignificantDigits(float magnitude) {
  char buf[32];
  // The same text as printf's "%.6e" (to_chars with a precision is defined so), without the
  // cost of printf.
  const auto end = std::to_chars(buf, buf + sizeof buf - 1, static_cast<double>(magnitude),
                                 std::chars_format::scientific, 6)
                       .ptr;
  *end = '\0';
  // buf looks like "d.dddddde+XX"
  Digits out;
  out.digits.push_back(buf[0]);
  for (const char* p = buf + 2; *p != 'e'; ++p) out.digits.push_back(*p);
  out.exponent = std::atoi(std::strchr(buf, 'e') + 1);
  while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
  return out;
}

std::string Unsigned(float magnitude) {
  if (magnitude == 0.0f) return "0";
  if (std::isnan(magnitude)) return "NaN";
  if (std::isinf(magnitude)) return "1.701412E+38";
  // Whole numbers of up to seven digits are written plainly: their digits, nothing more.
  if (magnitude < 1e7f && magnitude == std::floor(magnitude)) {
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long>(magnitude)).ptr;
    return std::string(buf, end);
  }
  const Digits d = SignificantDigits(magnitude);
  const int n = static_cast<int>(d.digits.size());
  const bool fixed = d.exponent < 7 && (n - 1 - d.exponent) <= 7;
  std::string out;
  if (fixed) {
    if (d.exponent < 0) {
      out.assign(1, '.');
      out.append(static_cast<size_t>(-d.exponent - 1), '0');
      out.append(d.digits);
    } else if (n <= d.exponent + 1) {
      out = d.digits;
      out.append(static_cast<size_t>(d.exponent + 1 - n), '0');
    } else {
      out = d.digits;
      out.insert(static_cast<size_t>(d.exponent + 1), 1, '.');
    }
    return out;
  }
  out = d.digits.substr(0, 1);
  if (n > 1) {
    out.push_back('.');
    out.append(d.digits, 1, std::string::npos);
  }
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  out.append(exp);
  return out;
}

}  // namespace

std::string FormatListItem(double value) {
  const float v = static_cast<float>(value);
  std::string out(v < 0.0f ? "-" : "");
  out.append(Unsigned(std::fabs(v)));
  return out;
}

std::string FormatNumber(double value) {
  const float v = static_cast<float>(value);
  std::string out(1, v < 0.0f ? '-' : ' ');
  out.append(Unsigned(std::fabs(v)));
  return out;
}

std::string FormatPrinted(double value) {
  return FormatNumber(value) + " ";
}

namespace {

// Length of the number at the start of text (after blanks); 0 when there is none.
size_t ScanNumber(std::string_view text, size_t start) {
  size_t i = start;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    size_t exp_digits = 0;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, ++exp_digits;
    if (exp_digits > 0) i = j;
  }
  return i - start;
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

enum class Plain { kNumber, kNoNumber, kOther };

// The ordinary number read in one pass: an optional sign and at most 15 digits with at most one
// point, no exponent. Its digits as a whole number and the count after the point give, by one
// exact division, the correctly rounded value, the same double strtod gives. `end` is where the
// number stops. kOther for every text the general reader must see (more digits, an exponent).
Plain ReadPlain(std::string_view text, std::size_t start, double& out, std::size_t& end) {
  const char* p = text.data() + start;
  const char* const stop = text.data() + text.size();
  const bool negative = p < stop && *p == '-';
  if (p < stop && (*p == '-' || *p == '+')) ++p;
  // Digits past the 15th may wrap the sum; such a number goes to the general reader anyway.
  std::uint64_t whole = 0;
  const char* const first = p;
  while (p < stop && static_cast<unsigned char>(*p - '0') < 10) whole = whole * 10 + (*p++ - '0');
  long digits = p - first;
  long after_point = 0;
  if (p < stop && *p == '.') {
    const char* const fraction = ++p;
    while (p < stop && static_cast<unsigned char>(*p - '0') < 10) whole = whole * 10 + (*p++ - '0');
    after_point = p - fraction;
    digits += after_point;
  }
  if (digits == 0) return Plain::kNoNumber;
  if (digits > 15) return Plain::kOther;
  if (p < stop && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) return Plain::kOther;
  const double magnitude = static_cast<double>(whole) / kPowersOfTen[after_point];
  out = negative ? -magnitude : magnitude;
  end = static_cast<std::size_t>(p - text.data());
  return Plain::kNumber;
}

double Convert(std::string_view number) {
  std::string s(number);
  for (char& c : s)
    if (c == 'D' || c == 'd') c = 'E';
  const double v = std::strtod(s.c_str(), nullptr);
  return std::isfinite(v) ? v : 0.0;
}

// The first character at or after `start` that is not a blank or a tab.
std::size_t SkipBlanks(std::string_view text, std::size_t start = 0) {
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  return start;
}

}  // namespace

double ParseNumber(std::string_view text) {
  const size_t start = SkipBlanks(text);
  double quick = 0;
  std::size_t end = 0;
  switch (ReadPlain(text, start, quick, end)) {
    case Plain::kNumber:
      return quick;
    case Plain::kNoNumber:
      return 0.0;
    case Plain::kOther:
      break;
  }
  const size_t len = ScanNumber(text, start);
  return len == 0 ? 0.0 : Convert(text.substr(start, len));
}

std::optional<double> ParseWholeNumber(std::string_view text) {
  const size_t start = SkipBlanks(text);
  double quick = 0;
  std::size_t end = 0;
  const Plain plain = ReadPlain(text, start, quick, end);
  if (plain == Plain::kNoNumber) return std::nullopt;
  const size_t len = plain == Plain::kNumber ? end - start : ScanNumber(text, start);
  if (len == 0) return std::nullopt;
  if (SkipBlanks(text, start + len) != text.size()) return std::nullopt;
  return plain == Plain::kNumber ? quick : Convert(text.substr(start, len));
}

}  // namespace common
