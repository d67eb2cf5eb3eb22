/*
 * Edits a position held as fixed columns, such as "3853.71N/07702.18W": latitude in characters 1
 * to 8, a slash, longitude in 10 to 18. EnterPosition tries the answers on a copy, and a refused
 * copy becomes the text of the next round, so an empty answer then keeps what was typed before.
 */
#include "station/cursor/position_entry.h"

#include "common/basic_string.h"

namespace station {
namespace {

// Overwrites `text` from 1-based `column`, growing it when the answer reaches past its end.
void Overwrite(std::string& text, std::size_t column, const std::string& answer) {
  const std::size_t at = column - 1;
  if (text.size() < at + answer.size()) text.resize(at + answer.size(), ' ');
  text.replace(at, answer.size(), answer);
}

}  // namespace

bool ApplyPositionAnswers(std::string& text, const std::string& latitude_answer,
                          const std::string& longitude_answer) {
  if (text.size() < 18) text = common::PadRight(text, 18);
  if (!latitude_answer.empty()) {
    // Zeros go in first and the hemisphere letter stays: "38" typed over "3853.71N" gives
    // "3800.00N".
    text.replace(0, 7, "0000.00");
    Overwrite(text, 1, latitude_answer);
  }
  if (!longitude_answer.empty()) {
    if (text.size() < 17) text = common::PadRight(text, 17);
    text.replace(9, 8, "00000.00");
    Overwrite(text, 10, longitude_answer);
  }
  // Longitude "77" makes "77000.00W" and is refused for its first digit; an answer of more than
  // nine characters is refused for the length.
  return text.size() == 18 && (text[9] == '0' || text[9] == '1');
}

std::string EnterPosition(Screen& screen, std::string text) {
  for (;;) {
    const std::string lat = screen.AskText("Latitude (" + std::string(common::Left(text, 8)) + ")");
    const std::string lon =
        screen.AskText("Longitude (" + std::string(common::MidFrom(text, 10)) + ")");
    std::string result = text;
    if (ApplyPositionAnswers(result, lat, lon)) return result;
    screen.ShowNotice(kBadPositionFormat);
    screen.Platform().clock->Wait(2);
    text = result.size() >= 18 ? result.substr(0, 18) : common::PadRight(result, 18);
  }
}

}  // namespace station
