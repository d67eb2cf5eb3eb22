/*
 * Turns each key press into an action: a table lookup finds the part that owns the key, and the
 * key goes to that part, to the cursor or list pages, or to the commands handled here. Menu keys
 * ask one question after another until no further menu follows, then run the chosen command. The
 * screen's display name is shared state: it decides how some keys act and is set here when the map
 * or text mode comes up. A true result means the key is used up; false leaves it to the caller.
 */
#include "station/commands/dispatcher.h"

#include "platform/keyboard/keyboard.h"

namespace station::commands {
namespace {

namespace scan = platform::scan;

// Extended keys are two characters, a zero and then the scan code, so a plain character can't be
// mistaken for one.
bool Extended(const std::string& key) {
  return key.size() == 2 && key[0] == '\0';
}
// Needs a key of two characters. The cast keeps codes above 127, such as Ctrl-PgUp, from turning
// negative where char is signed.
int ScanOf(const std::string& key) {
  return static_cast<unsigned char>(key[1]);
}

// The keys that only move or redraw the map.
bool MapOnlyKey(const std::string& key) {
  if (!Extended(key)) return false;
  const int code = ScanOf(key);
  return code == scan::kPgUp || code == scan::kPgDn || code == scan::kCtrlPgUp ||
         code == scan::kCtrlPgDn || code == scan::kHome || code == scan::kEnd;
}

}  // namespace

bool IsListPage(const std::string& name) {
  return name == "POSITS" || name == "ALL" || name == "DXmsgs" || name.starts_with("LS");
}

// The environment is taken by value, but its state members are references, so what the keys change
// here is seen by the other parts.
CommandDispatcher::CommandDispatcher(platform::Platform& platform, CommandEnv env, Screen& screen,
                                     KeyOwners owners, CommandLinks links)
    : platform_(platform),
      env_(env),
      screen_(screen),
      owners_(owners),
      links_(links),
      help_(screen, platform.files.get()) {}

bool CommandDispatcher::HandleKey(const std::string& key) {
  links_.cursor.RedrawCursorIfDue();
  // The list pages take their page keys first.
  if (Extended(key) && links_.pages.PageKey(ScanOf(key))) return true;
  const TopKey* top = FindTopKey(key);
  // An unknown key and one owned by the spine both go back to the caller unhandled.
  if (top == nullptr || top->owner == KeyOwner::kSpine) return false;
  // On a list page the map keys are swallowed, or the map part would act on them under the list.
  // The pages had their chance at the key above.
  if (MapOnlyKey(key) && IsListPage(env_.screen.display_name)) return true;
  if (RouteToOwner(*top, key)) return true;
  // An owner that declined the key leads here; keys marked as working only in place stay silent
  // instead of showing the notice.
  if (!top->only_in_place) NotBuilt(top->what);
  return true;
}

bool CommandDispatcher::RouteToOwner(const TopKey& top, const std::string& key) {
  switch (top.owner) {
    case KeyOwner::kMessages:
      if (!owners_.messages.HandleKey(key)) return false;
      // U shows the path help over the map, then asks for the path: the map comes back.
      if (key == "U") RedrawMap();
      return true;
    case KeyOwner::kMaps:
      if (!owners_.maps.HandleKey(key)) return false;
      // A full redraw clears the whole screen, the device and status lines with it.
      if (env_.screen.display_name == "MAP" && !env_.screen.text_mode) screen_.DrawDeviceLine();
      return true;
    case KeyOwner::kFiles:
      return owners_.files.HandleKey(key);
    case KeyOwner::kWeather:
      return owners_.weather.HandleKey(key);
    case KeyOwner::kDx:
      return owners_.dx.HandleKey(key);
    case KeyOwner::kTelemetry:
      return owners_.telemetry.HandleKey(key);
    case KeyOwner::kListPages:
      return ListPageKey(key[0]);
    case KeyOwner::kCursor:
      return CursorKey(key);
    case KeyOwner::kBorders:
      // Function key codes run on from F1, so this is F3. Any other key the table gives to this
      // owner doubles the size.
      if (ScanOf(key) == scan::kF1 + 2) {
        links_.borders.HalveBorderMapSize();
      } else {
        links_.borders.DoubleBorderMapSize();
      }
      return true;
    case KeyOwner::kCommands:
      CommandKey(key);
      return true;
    case KeyOwner::kSpine:
      return false;
  }
  return false;
}

bool CommandDispatcher::ListPageKey(char letter) {
  links_.pages.ShowPage(letter);
  return true;
}

bool CommandDispatcher::CursorKey(const std::string& key) {
  CursorCommands& cursor = links_.cursor;
  if (Extended(key)) {
    switch (ScanOf(key)) {
      case scan::kLeft:
        cursor.MoveCursor(-5, 0);
        return true;
      case scan::kRight:
        cursor.MoveCursor(5, 0);
        return true;
      case scan::kUp:
        cursor.MoveCursor(0, -5);
        return true;
      case scan::kDown:
        cursor.MoveCursor(0, 5);
        return true;
      case scan::kInsert:
        cursor.MoveHookedStation();
        return true;
      case scan::kF1 + 8:
        cursor.FitAllStations();
        return true;
      default:
        // False makes HandleKey show the not-built notice, unless the key works only in place.
        return false;
    }
  }
  switch (key[0]) {
    case '2':
      cursor.MoveCursor(0, 20);
      return true;
    case '4':
      cursor.MoveCursor(-20, 0);
      return true;
    case '6':
      cursor.MoveCursor(20, 0);
      return true;
    case '8':
      cursor.MoveCursor(0, -20);
      return true;
    case '\r':
      cursor.Enter();
      return true;
    case '\x1b':
      cursor.CursorToCentre();
      return true;
    case 'G':
      if (env_.screen.display_name != "MAP") env_.loop.last_key.clear();
      cursor.GoToTracked();
      return true;
    case 'D':
      // Without a hooked station D is the digipeaters page (not in DX mode).
      if (!cursor.DeleteHookedStation() && !env_.settings.dx_mode) links_.pages.ShowPage('D');
      return true;
    default:
      // The remaining plain keys of this owner all step through the stations, with the character
      // itself passed on.
      cursor.StepStation(key[0]);
      return true;
  }
}

void CommandDispatcher::CommandKey(const std::string& key) {
  if (key == "C") {
    RunMenu(Menu::kControls);
  } else if (key == "I") {
    // With the inputs locked the key does nothing, yet it still counts as handled.
    if (!env_.settings.inputs_locked) RunMenu(Menu::kInputs);
  } else if (key == "J") {
    RunMenu(Menu::kJust);
  } else if (key == "O") {
    RunMenu(Menu::kOperations);
  } else if (key == "?" || key == platform::ExtendedKey(scan::kF1)) {
    RunMenu(Menu::kHelp);
  } else if (key == platform::ExtendedKey(scan::AltLetter('S'))) {
    RunMenu(Menu::kSetup);
  } else if (key == "V") {
    links_.view.ShowViewMode();
  } else if (key == "\x0e") {
    NetconKey();
  } else if (key == platform::ExtendedKey(scan::kF1 + 4)) {
    FadePoint();
  } else if (key == platform::ExtendedKey(scan::kF1 + 5)) {
    env_.settings.qrt = !env_.settings.qrt;
    screen_.DrawStatusLine();
  } else if (key == platform::ExtendedKey(scan::kF1 + 9)) {
    TextModeKey();
  } else if (key == platform::ExtendedKey(scan::kF1 + 7)) {
    env_.loop.last_second_port_poll_s = -1000;  // the poll is due at once
    env_.loop.last_wx_read_s = -1000;
  }
}

// Follows the answers from menu to menu and keeps only the last step, so the command runs once the
// questions are over.
void CommandDispatcher::RunMenu(Menu first) {
  Menu menu = first;
  MenuStep step;
  while (menu != Menu::kNone) {
    const std::string answer = screen_.AskKey(MenuOf(menu).text);
    // An empty answer or an extended key becomes '\0', so Choose sees a single character or none.
    step = Choose(menu, answer.size() == 1 ? answer[0] : '\0');
    menu = step.next;
  }
  // The row is cleared before the command runs, so that anything the command writes there stays.
  screen_.BlankRow(screen_.Rows());
  Run(step);
  // Tests the menu the key opened, not the last one reached, so submenus of these two get the
  // cleanup as well, even when no command was chosen.
  if (first == Menu::kSetup || first == Menu::kOperations) AfterSetup();
}

void CommandDispatcher::AfterSetup() {
  screen_.BlankRow(screen_.Rows());
  screen_.DrawDeviceLine();
  screen_.DrawStatusLine();
}

void CommandDispatcher::Run(const MenuStep& step) {
  if (step.command == Command::kNone) return;
  if (step.command == Command::kToggle) {
    // The menu row carries a pointer to the setting, so one command serves every plain switch: "M"
    // in CONTROLS flips metric.
    if (step.flag != nullptr) env_.settings.*step.flag = !(env_.settings.*step.flag);
    screen_.DrawStatusLine();
    return;
  }
  // The groups are tried in order and the first to take the command ends the search. Only the help
  // commands are left for the switch below, and they cover the screen, so the map is redrawn after
  // them.
  if (RunSetupCommand(step.command) || RunInputsCommand(step.command) ||
      RunOperationsCommand(step.command) || RunJustCommand(step.command) ||
      RunControlsCommand(step.command))
    return;
  switch (step.command) {
    case Command::kHelpKeys:
      help_.ShowFile("KOVA.HLP");
      break;
    case Command::kHelpMenus:
      help_.ShowFile("MENUS.HLP");
      break;
    case Command::kHelpFile:
      help_.AskAndShowFile();
      break;
    case Command::kHelpUnproto:
      help_.ShowFile("UNPROTO.sys");
      break;
    default:
      return;
  }
  RedrawMap();
}

void CommandDispatcher::RedrawMap() {
  screen_.ClearScreen();
  // The name is set before DrawMap, so the map and the lines after it are drawn with the screen
  // already known as the map.
  env_.screen.display_name = "MAP";
  links_.map.DrawMap();
  screen_.DrawDeviceLine();
  screen_.DrawStatusLine();
}

// F10: plain text mode; pressed again, the map under the LATEST list.
void CommandDispatcher::TextModeKey() {
  if (!env_.screen.text_mode) {
    screen_.SetTextMode(true);
    env_.screen.display_name = "DOZ";
    return;
  }
  RedrawMap();
  // The list has to come after the redraw, which clears the whole screen.
  links_.pages.ShowPage('L');
}

void CommandDispatcher::NetconKey() {
  PeriodicState& p = env_.periodic;
  // A non-zero index means NETCON is on, so the same key turns it off; the period is kept for the
  // next start.
  if (p.netcon_index != 0) {
    p.netcon_index = 0;
    screen_.BlankRow(screen_.Rows() - 1);
    screen_.DrawStatusLine();
    return;
  }
  // The question starts from the last period. A false from AskNumber does not stop the start by
  // itself; only a period of zero or less does.
  double period = p.netcon_period_s;
  if (!screen_.AskNumber("Enter cycle period", period) && period <= 0) return;
  if (period <= 0) return;
  p.netcon_period_s = period;
  p.netcon_index = 1;
  p.netcon_mark_s = platform_.clock->SecondsSinceMidnight();
}

}  // namespace station::commands
