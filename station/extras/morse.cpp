/*
 * Turns text into timed tones and rests. SendMorse works out the unit length once, looks up each
 * character through MorseElements in the constant table and hands the elements to the sound one by
 * one; nothing is kept between calls.
 */
#include "station/extras/morse.h"

namespace station {

const std::array<std::string_view, kMorseTableSize>& MorseTable() {
  static constexpr std::array<std::string_view, kMorseTableSize> kTable = {
      "    ",   "A.-",     "B-...",  "C-.-.",  "D-..",   "E.",     "F..-.",  "G--.",   "H....",
      "I..",    "J.---",   "K-.-",   "L.-..",  "M--",    "N-.",    "O---",   "P.--.",  "Q--.-",
      "R.-.",   "S...",    "T-",     "U..-",   "V...-",  "W.--",   "X-..-",  "Y-.--",  "Z--..",
      ".-.-.-", ",--..--", "=-...-", "/-..-.", "1.----", "2..---", "3...--", "4....-", "5.....",
      "6-....", "7--...",  "8---..", "9----.", "0-----", "?..--.."};
  return kTable;
}

// The result points into a string literal of the table, so it stays valid after the call.
std::string_view MorseElements(char c) {
  const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  for (std::string_view entry : MorseTable())
    if (entry[0] == upper) return entry.substr(1);
  return {};
}

double MorseUnitTicks(double speed_wpm) {
  // Written so that a speed that is not a number also sends at the slowest speed.
  if (!(speed_wpm >= kSlowestMorseWpm)) speed_wpm = kSlowestMorseWpm;
  // At 20 wpm a unit is 15 / 20 = 0.75 ticks, so a dash lasts 2.25.
  return 15 / speed_wpm;
}

void SendMorse(platform::Sound& sound, std::string_view text, double speed_wpm) {
  const double unit = MorseUnitTicks(speed_wpm);
  for (char c : text) {
    const std::string_view elements = MorseElements(c);
    // Skipping here also leaves out the closing rest, so "#E%" sounds exactly like "E".
    if (elements.empty()) continue;
    for (char element : elements) {
      if (element == '.') {
        sound.Tone(kMorseToneHz, unit);
      } else if (element == '-') {
        sound.Tone(kMorseToneHz, 3 * unit);
      } else {
        sound.Tone(kMorseRestHz, 3 * unit);
      }
      sound.Tone(kMorseRestHz, unit);
    }
    sound.Tone(kMorseRestHz, 3 * unit);
  }
}

}  // namespace station
