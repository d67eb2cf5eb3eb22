// DOS text cut into lines: CR LF (or a bare LF) ends a line, a byte 26 ends the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mapfile {

class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find('\x1a'))) {}

  bool More() const { return pos_ < bytes_.size(); }
  // The next line without its line end; "" when there is none.
  std::string_view Next() {
    if (!More()) return {};
    const std::size_t end = bytes_.find('\n', pos_);
    std::string_view line =
        bytes_.substr(pos_, end == std::string_view::npos ? bytes_.npos : end - pos_);
    pos_ = end == std::string_view::npos ? bytes_.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++line_number_;
    return line;
  }
  // 1-based number of the line Next returned last.
  int LineNumber() const { return line_number_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  int line_number_ = 0;
};

// A number line "value,text": the number before the first comma and the text after it.
struct NumberAndText {
  double value = 0;
  std::string_view text;
};
NumberAndText SplitNumberLine(std::string_view line);

// Text fit for one line of a file: CR, LF and byte 26 become blanks.
std::string CleanLineText(std::string_view text);

inline constexpr std::string_view kLineEnd = "\r\n";

}  // namespace mapfile
