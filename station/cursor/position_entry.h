// The latitude/longitude entry used wherever a position is typed in: two questions that
// overwrite the position text from its left, asked again until the text has its form.
#pragma once

#include <string>

#include "station/core/screen/screen.h"

namespace station {

inline constexpr const char* kBadPositionFormat = "BAD FORMAT! Pse include leading zeros...\a";

// One round of the two answers on `text` (an empty answer keeps that half); true when the
// result is 18 characters with "0" or "1" as character 10.
bool ApplyPositionAnswers(std::string& text, const std::string& latitude_answer,
                          const std::string& longitude_answer);

// Asks "Latitude (...)" and "Longitude (...)" until the text is well formed; a refused text
// shows the bad-format notice for 2 seconds.
std::string EnterPosition(Screen& screen, std::string text);

}  // namespace station
