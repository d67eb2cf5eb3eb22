// The symbol menus, driven by a scripted list of keys; the prompts asked are checked too.
#include "station/symbols/symbol_menu.h"

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace station {
namespace {

// Stands in for the keyboard: answers are taken from the front of keys, and every prompt is kept
// in the order asked.
struct Script {
  std::deque<std::string> keys;
  std::vector<std::string> prompts;
  AskKeyFunction Ask() {
    // The function holds a pointer to this Script, so the Script has to outlive it and stay where
    // it is.
    return [this](std::string_view prompt) {
      prompts.emplace_back(prompt);
      // With no keys left the answer is empty, as front() on an empty deque is undefined; a menu
      // that asks once too often then gets a key it does not list.
      if (keys.empty()) return std::string();
      std::string k = keys.front();
      keys.pop_front();
      return k;
    };
  }
};

std::optional<char> RunMenu(std::deque<std::string> keys,
                            std::vector<std::string>* prompts = nullptr) {
  Script s{std::move(keys), {}};
  // s is a named local, so it lives through the whole menu and still has the prompts afterwards.
  const auto result = SymbolMenu(s.Ask());
  if (prompts) *prompts = s.prompts;
  return result;
}

TEST(SymbolMenuTest, ChoicesByGroup) {
  struct Case {
    std::deque<std::string> keys;
    std::optional<char> symbol;
  };
  const std::vector<Case> cases = {
      {{"D"}, '\\'},
      {{"A", "Y"}, 'y'},
      {{"A", "B"}, 'r'},
      {{"B", "Q"}, '-'},
      {{"S", "M"}, 'm'},
      {{"O", "7"}, '7'},
      {{"O", "A"}, 'l'},
      {{"O", "X"}, '.'},
      {{"M", "A"}, '\''},
      {{"M", "J"}, '^'},
      {{"M", "V", "C"}, '>'},
      {{"M", "V", "1"}, 'u'},
      {{"M", "V", "L", "C"}, 'C'},
      {{"P", "G"}, '&'},
      {{"W", "N"}, 'W'},
      {{"W", "W"}, '_'},
      {{"W", "P", "R"}, '"'},
      {{"W", "P", "*"}, 'G'},
      {{"W", "V", "F"}, '{'},
      {{"W", "S", "H"}, '@'},
      // Keys a menu does not list give nothing, so the caller keeps its symbol ...
      {{"Z"}, std::nullopt},
      {{""}, std::nullopt},
      {{"A", "Z"}, std::nullopt},
      {{"W", "P", "Z"}, std::nullopt},
      {{"W", "X"}, std::nullopt},
      // ... except below V and L, whose "." stands.
      {{"M", "V", "Z"}, '.'},
      {{"M", "V", "L", "Z"}, '.'},
  };
  for (const Case& c : cases) {
    std::string keys;
    for (const auto& k : c.keys) keys += k + ",";
    // A '.' and no choice are different results: the optional has to hold '.' for M, V, Z but be
    // empty for A, Z.
    EXPECT_EQ(RunMenu(c.keys), c.symbol) << keys;
  }
}

TEST(SymbolMenuTest, PromptsOfTheVehicleLetters) {
  std::vector<std::string> prompts;
  EXPECT_EQ(RunMenu({"M", "V", "L", "J"}, &prompts), 'J');
  // One prompt for each of the four keys. ASSERT stops the test here if there are fewer, so the
  // indexing below stays within the vector.
  ASSERT_EQ(prompts.size(), 4u);
  EXPECT_EQ(prompts[0], "SYMBOLS:  Antennas, Bldings, DF, Mobiles, Objects, Packet, Special, WX");
  EXPECT_EQ(prompts[1],
            "MOBILES:  Air Balloon Helo Jet biKe Orbiting Pwrboat Rail Sail Vehicls...");
  EXPECT_EQ(prompts[2], "VEHICLES:  Amblnce Bus Car Firetk Jeep LETTERS Police RV Truck 18 Van");
  EXPECT_EQ(prompts[3], "SELECT VEHICLE LETTER between A - J");
}

}  // namespace
}  // namespace station
