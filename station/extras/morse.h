// Morse code on the speaker. A text becomes 800 Hz tones and rests through the platform's
// Sound, one unit of 15 / speed clock ticks (18.2 a second) for a dot:
//
//   SendMorse(sound, "E", 15)  -> tone 800 Hz 1 unit, rest 1 unit, rest 3 units
//
// A dot is 1 unit of tone, a dash 3, a gap (the word space) 3 units of rest; each element is
// followed by a rest of 1 unit and each character by a rest of 3, so a blank between two words
// is 3 x (3 + 1) + 3 = 15 units. Characters not in the table are skipped.
#pragma once

#include <array>
#include <string_view>

#include "platform/sound/sound.h"

namespace station {

inline constexpr double kMorseToneHz = 800;
// Any frequency below the platform's 37 Hz plays as a rest.
inline constexpr double kMorseRestHz = 0;
inline constexpr double kSlowestMorseWpm = 5;
inline constexpr std::size_t kMorseTableSize = 42;

// Each entry: the character, then its elements ("." dot, "-" dash, " " gap).
const std::array<std::string_view, kMorseTableSize>& MorseTable();

// The elements of a character (either case), or nothing when the table has none.
std::string_view MorseElements(char c);

// Clock ticks of one unit: 15 / speed, a speed below 5 (or none) sending at 5.
double MorseUnitTicks(double speed_wpm);

// Plays the text and returns when it has sounded.
void SendMorse(platform::Sound& sound, std::string_view text, double speed_wpm);

}  // namespace station
