// Numbers as text, in the classic BASIC form that every file and screen of the station uses.
//
//   FormatNumber(1200)   == " 1200"     (leading blank stands for the plus sign)
//   FormatNumber(-0.25)  == "-.25"      (no zero before the point)
//   FormatNumber(0.5)    == " .5"
//   FormatNumber(1e8)    == " 1E+08"    (exponent form only when 7 digits cannot hold it)
//   FormatListItem(0.5)  == ".5"        (comma-separated list items carry no blank)
//   FormatPrinted(3)     == " 3 "       (a number printed on the screen gets a trailing blank)
//
// Values are rounded to single precision first, as the original program kept them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

std::string FormatNumber(double value);
std::string FormatListItem(double value);
std::string FormatPrinted(double value);

// The leading number of a text, as BASIC's VAL reads it: blanks skipped, an optional sign,
// digits with an optional point and exponent. No number at all gives 0.
double ParseNumber(std::string_view text);

// Like ParseNumber, but only when the whole text (blanks around it allowed) is one number.
std::optional<double> ParseWholeNumber(std::string_view text);

}  // namespace common
