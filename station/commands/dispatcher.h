// The key dispatcher: each key goes to whoever the top-level key table names, the menus of this
// library are run as (menu, letter) -> (next menu, command) steps, and after every key the
// notices of the after-key step are shown.
#pragma once

#include <string>
#include <string_view>

#include "station/commands/command_parts.h"
#include "station/commands/help_pages.h"
#include "station/commands/key_table.h"
#include "station/commands/menus.h"
#include "station/core/spine/spine_links.h"

namespace station::commands {

// OTHER "EGA" asks for the mode to test.
inline constexpr const char* kScreenModeQuestion =
    "Enter SCREEN mode to test (2, 8, 9 or another.  ENTER aborts)";
// The map's notice of JUST "Calls".
inline constexpr const char* kJustCallsNotice = "ONLY CALLSIGNS";
// The map's notice of a JUST filter mode ("" for none and for the types filter).
std::string JustMapNotice(std::string_view mode);
// The pixel column where the one-symbol notice draws its symbol (the gap after its words).
inline constexpr double kJustSymbolX = 280;

// The object name of a fade point: "(" base ")" pass letter, point digit, blank-padded to 9.
std::string FadePointName(std::string_view base, char pass, int point);

// The columns 26-80 of an object kept at the own station's place: the own position, symbol,
// course and comment, the speed field "zro" (standing still).
std::string StandingObjectColumns(const common::Record80& own);

// True for the list pages, where the map-only keys do not act on the map.
bool IsListPage(const std::string& display_name);

class CommandDispatcher final : public KeyHandler, public AfterKeyStep {
 public:
  CommandDispatcher(platform::Platform& platform, CommandEnv env, Screen& screen, KeyOwners owners,
                    CommandLinks links);

  // A key of the table: true when it was dealt with here (by its owner, a menu, or its
  // not-built notice); false for the spine's own keys and keys not in the table.
  bool HandleKey(const std::string& key) override;
  // The notices after every key.
  void AfterKey() override;

  // Runs a menu from its first row to the command chosen.
  void RunMenu(Menu first);
  // Runs the command of a menu step.
  void Run(const MenuStep& step);

  // F5: a fade point at the cursor.
  void FadePoint();
  // INPUTS Save-pos ('*', a local object) and Up-pos ('+', sent by the object schedule): the
  // own position kept as an object under the next object name, its speed "zro".
  void SaveOwnPositionAsObject(char type);
  // Ctrl-N.
  void NetconKey();
  // F10.
  void TextModeKey();

 private:
  bool RouteToOwner(const TopKey& top, const std::string& key);
  bool CursorKey(const std::string& key);
  void CommandKey(const std::string& key);
  bool ListPageKey(char letter);
  // The next name of the fade-point series (a new pass first when asked or none began yet).
  std::string NextObjectName(bool new_pass);
  // Adds an object entry and applies its record through the station update step; its index,
  // or -1 when the table took none.
  int AddObject(const std::string& name, const std::string& record_text);
  // Command groups (menu_actions.cpp).
  bool RunSetupCommand(Command command);
  bool RunInputsCommand(Command command);
  bool RunOperationsCommand(Command command);
  bool RunJustCommand(Command command);
  // The map's top-row notice of the JUST choice.
  void AnnounceFilterOnMap();
  bool RunControlsCommand(Command command);
  void ToggleDxMode();
  // OTHER "EGA": enters the mode typed; one the screen cannot show goes to the error handler.
  void TestScreenMode();
  void SetBand(bool hf);
  void NotBuilt(std::string_view entry) { links_.not_built.Show(std::string(entry)); }
  void RedrawMap();
  void AfterSetup();

  platform::Platform& platform_;
  CommandEnv env_;
  Screen& screen_;
  KeyOwners owners_;
  CommandLinks links_;
  HelpPages help_;
};

}  // namespace station::commands
