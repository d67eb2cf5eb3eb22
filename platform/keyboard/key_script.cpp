/*
 * Turns the text of a key script into one flat list of steps in file order. Each line's first
 * word, in lower case, chooses how the rest is read: "type" takes its text from the untrimmed
 * line, the other verbs take words with the comment dropped. The first bad line ends the parse,
 * and the steps gathered before it are not returned.
 */
#include "platform/keyboard/key_script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/keyboard/keyboard.h"

namespace platform {
namespace {

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string_view DropComment(std::string_view s) {
  // The first "#" ends the text wherever it stands, even inside a word.
  const std::size_t hash = s.find('#');
  return TrimView(hash == std::string_view::npos ? s : s.substr(0, hash));
}

// The words are views into the caller's text, so that text must outlive them.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    const std::size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

bool ParseInt(std::string_view s, int& out) {
  // from_chars accepts a minus sign but no plus, and reports overflow in ec. Comparing ptr with
  // the end refuses "12x", of which it would read only the 12.
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseSeconds(std::string_view s, double& out) {
  // strtod needs a terminating zero, which a string_view does not promise.
  const std::string copy(s);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  // The end test refuses trailing characters, and isfinite refuses "inf" and "nan", which strtod
  // accepts.
  return !copy.empty() && end == copy.c_str() + copy.size() && std::isfinite(out) && out >= 0 &&
         out <= 1e6;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<std::vector<ScriptStep>> ParseKeyScript(std::string_view text, std::string& error) {
  std::vector<ScriptStep> steps;
  int line_no = 0;
  std::size_t pos = 0;
  // With "<=", text that ends in a newline gets one last empty line, which leaves the loop; empty
  // text goes the same way and gives an empty list, not an error.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string_view line = TrimView(raw);
    if (line.empty() || line.front() == '#') {
      if (end == text.size()) break;
      continue;
    }
    const auto fail = [&](const std::string& why) {
      error = "keys script line " + std::to_string(line_no) + ": " + why + ": \"" +
              std::string(line) + "\"";
      return std::nullopt;
    };
    std::size_t word_end = 0;
    while (word_end < line.size() && !std::isspace(static_cast<unsigned char>(line[word_end]))) {
      ++word_end;
    }
    const std::string verb = Lower(line.substr(0, word_end));
    ScriptStep step;
    step.line = line_no;
    if (verb == "type") {
      // Exactly one separator after the verb; the rest, spaces included, is typed.
      std::string_view typed = raw.substr(raw.find_first_not_of(" \t"));
      // Five is the four letters of the verb and one separator, so "type  hi" with two spaces
      // types a space, "h" and "i". The min covers a bare "type", which has only four characters.
      typed.remove_prefix(std::min<std::size_t>(typed.size(), 5));
      if (typed.empty()) return fail("type needs a text");
      for (const char c : typed) {
        // The same step object is pushed for each character, so they all carry this line's number.
        step.kind = ScriptStep::Kind::kKey;
        step.key = std::string(1, c);
        steps.push_back(step);
      }
    } else {
      const auto args = Words(DropComment(line.substr(word_end)));
      if (verb == "key") {
        if (args.size() != 1) return fail("key needs one key name");
        step.key = KeyFromName(args[0]);
        if (step.key.empty()) return fail("unknown key name " + std::string(args[0]));
        steps.push_back(step);
      } else if (verb == "mouse") {
        step.kind = ScriptStep::Kind::kMouse;
        // The count is tested first, so args is indexed only when all three words exist. X and Y
        // may be any int, even negative; only the buttons have a range, three bits.
        if (args.size() != 3 || !ParseInt(args[0], step.x) || !ParseInt(args[1], step.y) ||
            !ParseInt(args[2], step.buttons) || step.buttons < 0 || step.buttons > 7) {
          return fail("mouse needs X Y BUTTONS (whole numbers, buttons 0-7)");
        }
        steps.push_back(step);
      } else if (verb == "wait") {
        step.kind = ScriptStep::Kind::kWait;
        if (args.size() != 1 || !ParseSeconds(args[0], step.seconds)) {
          return fail("wait needs a number of seconds");
        }
        steps.push_back(step);
      } else if (verb == "snapshot") {
        step.kind = ScriptStep::Kind::kSnapshot;
        if (args.size() != 1) return fail("snapshot needs one file name");
        step.key = std::string(args[0]);
        steps.push_back(step);
      } else {
        return fail("unknown step " + std::string(line.substr(0, word_end)));
      }
    }
    if (end == text.size()) break;
  }
  return steps;
}

}  // namespace platform
