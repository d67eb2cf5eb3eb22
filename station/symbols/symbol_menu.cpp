/*
 * Walks a small tree of one-key prompts down to a symbol character. The top menu either answers at
 * once or hands over to a group; most groups are plain tables looked up by key, while mobiles and
 * weather can lead to further prompts. Nothing is stored between calls, and a key that no menu
 * lists yields an empty result, except below the mobiles menu, where an earlier answer is kept.
 */
#include "station/symbols/symbol_menu.h"

namespace station {
namespace {

// The keys and symbols strings run in parallel: the key at index i chooses the symbol at index i.
// Both must keep the same length and order when an entry is added, or later keys choose the wrong
// symbol.
struct Choice {
  std::string_view prompt;
  std::string_view keys;
  std::string_view symbols;
};

constexpr Choice kAntennas{"ANTENNAS:  AMSAT, Broadcast, Omni, Vortac, Yagi-qth", "ABOVY", "`r-Vy"};
constexpr Choice kBuildings{"BUILDINGS:  FireDept, Hospital, Lighthouse, QTH, School", "FHLQS",
                            "dhL-K"};
constexpr Choice kSpecial{"SPECIAL:  Buoy, Fire, IOTA, Milepost, Runner", "BFIMR", "N:im["};
constexpr Choice kObjects{"OBJECTs: 0-9, Area, Bars, Circle, Dot, Hump, J, Kross, Quake, X",
                          "0123456789ABCDHJKQX", "0123456789l!o/),+Q."};
constexpr Choice kMobiles{
    "MOBILES:  Air Balloon Helo Jet biKe Orbiting Pwrboat Rail Sail Vehicls...", "ABHJKOPRSV",
    "'OX^bSs=Y."};
constexpr Choice kVehicles{"VEHICLES:  Amblnce Bus Car Firetk Jeep LETTERS Police RV Truck 18 Van",
                           "ABCFJLPRT1V", "aU>fj.PRkuv"};
constexpr Choice kLetters{"SELECT VEHICLE LETTER between A - J", "ABCDEFGHIJ", "ABCDEFGHIJ"};
constexpr Choice kPacket{
    "PACKET TYPES:  BBS, Digi, Gate, Mbox, Node, Portable, QTH, TcpIp, dXcluster", "BDGMNPQTX",
    "B#&]x;-I%"};
constexpr Choice kPrecip{
    "PRECIP:  BlowingSnow, Drizzle, slEEt, FreezingRain, Rain, Snow 'shwr *shwr", "BDEFRS'*",
    "BDeF\"*IG"};
constexpr Choice kVisibility{"VISIBILITY:  Cloudy, Dust, Fog, Haze, smoKe, PartlyCdy, Sunny",
                             "CDFHKPS", "(S{HEp$"};
constexpr Choice kStorms{"STORMS:  Advisry, Floods, Gale, Hurricane, Lightng, torNado, Tstorm",
                         "AFGHLNT", "<wg@JtT"};
constexpr std::string_view kWeatherPrompt =
    "WEATHER:  Precip>, Storms>, Visibility>, NWSstn, WXstn";
constexpr std::string_view kTopPrompt =
    "SYMBOLS:  Antennas, Bldings, DF, Mobiles, Objects, Packet, Special, WX";

// An empty answer becomes '\0', which Pick treats as no choice; of a longer answer just the first
// character counts.
char FirstKey(const std::string& key) {
  return key.empty() ? '\0' : key[0];
}

std::optional<char> Pick(const Choice& choice, char key) {
  if (key == '\0') return std::nullopt;
  // Keys are listed in upper case and matched exactly. In the antennas menu, V is at index 3 and
  // so gives the fourth symbol, 'V', while Y at index 4 gives 'y'.
  const auto at = choice.keys.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  return choice.symbols[at];
}

std::optional<char> Ask(const Choice& choice, const AskKeyFunction& ask_key) {
  return Pick(choice, FirstKey(ask_key(choice.prompt)));
}

// Vehicles: V in the mobiles menu and L in the vehicles menu lead one menu further; their "."
// stays the answer when that menu gets a key it does not list.
std::optional<char> AskMobile(const AskKeyFunction& ask_key) {
  const char key = FirstKey(ask_key(kMobiles.prompt));
  std::optional<char> symbol = Pick(kMobiles, key);
  if (key != 'V') return symbol;
  const char vehicle_key = FirstKey(ask_key(kVehicles.prompt));
  // Overwritten only on a match, so the answer of the menu above survives a miss. V, then T gives
  // 'k'; V, L, then C gives 'C'; V, L, then an unlisted key leaves '.'.
  if (const auto vehicle = Pick(kVehicles, vehicle_key)) symbol = vehicle;
  if (vehicle_key != 'L') return symbol;
  if (const auto letter = Ask(kLetters, ask_key)) symbol = letter;
  return symbol;
}

// Two keys name a station symbol directly; the other three open a table of their own, and a miss
// there gives no symbol.
std::optional<char> AskWeather(const AskKeyFunction& ask_key) {
  switch (FirstKey(ask_key(kWeatherPrompt))) {
    case 'N':
      return 'W';
    case 'W':
      return '_';
    case 'P':
      return Ask(kPrecip, ask_key);
    case 'V':
      return Ask(kVisibility, ask_key);
    case 'S':
      return Ask(kStorms, ask_key);
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<char> SymbolMenu(const AskKeyFunction& ask_key) {
  switch (FirstKey(ask_key(kTopPrompt))) {
    case 'D':
      // DF has a single symbol, so no second prompt is shown.
      return '\\';
    case 'A':
      return Ask(kAntennas, ask_key);
    case 'B':
      return Ask(kBuildings, ask_key);
    case 'S':
      return Ask(kSpecial, ask_key);
    case 'O':
      return Ask(kObjects, ask_key);
    case 'M':
      return AskMobile(ask_key);
    case 'P':
      return Ask(kPacket, ask_key);
    case 'W':
      return AskWeather(ask_key);
    default:
      return std::nullopt;
  }
}

}  // namespace station
