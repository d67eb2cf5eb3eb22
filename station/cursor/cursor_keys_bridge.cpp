/*
 * Turns one key into calls on the list pages, the cursor and the object editor. A two-character
 * key that starts with a zero character goes through the extended codes, a single character
 * through the plain ones, and any other length is left untaken. A cursor redraw that is still due
 * is done before the key acts. The result tells the caller whether the key was used here.
 */
#include "station/cursor/cursor_keys_bridge.h"

#include <cctype>

#include "platform/keyboard/keyboard.h"

namespace station {

bool CursorKeysBridge::HandleKey(const std::string& key) {
  cursor_.RedrawCursorIfDue();
  bool taken = false;
  if (key.size() == 2 && key[0] == '\0') {
    taken = Extended(static_cast<unsigned char>(key[1]));
  } else if (key.size() == 1) {
    taken = Plain(key[0]);
  }
  // The display name is read after the key has acted, because the key itself may have changed the
  // page.
  if (taken && screen_state_.display_name != "MAP") cursor_.LeftMap();
  return taken;
}

bool CursorKeysBridge::Extended(int code) {
  namespace scan = platform::scan;
  // Only the page keys get the upper-case code: 97 reaches them as 65, while the switch below
  // still tests 97.
  const int upper = code < 128 ? std::toupper(code) : code;
  if (pages_.PageKey(upper)) return true;
  switch (code) {
    case scan::kUp:
      cursor_.MoveCursor(0, -5);
      return true;
    case scan::kDown:
      cursor_.MoveCursor(0, 5);
      return true;
    case scan::kLeft:
      cursor_.MoveCursor(-5, 0);
      return true;
    case scan::kRight:
      cursor_.MoveCursor(5, 0);
      return true;
    case scan::kF1 + 8:
      cursor_.FitAllStations();
      return true;
    case scan::kInsert:
      cursor_.MoveHookedStation();
      return true;
    default:
      return false;
  }
}

bool CursorKeysBridge::Plain(char c) {
  switch (c) {
    case 'A':
    case 'P':
    case 'L':
    case 'H':
      pages_.ShowPage(c);
      return true;
    case 'D':
      // D deletes the hooked station; the page opens only when that call reports that it deleted
      // nothing.
      if (!cursor_.DeleteHookedStation()) pages_.ShowPage('D');
      return true;
    // The digits move 20 pixels where the arrow keys move 5; y grows downwards, so 2 is positive.
    case '2':
      cursor_.MoveCursor(0, 20);
      return true;
    case '4':
      cursor_.MoveCursor(-20, 0);
      return true;
    case '6':
      cursor_.MoveCursor(20, 0);
      return true;
    case '8':
      cursor_.MoveCursor(0, -20);
      return true;
    case 27:
      cursor_.CursorToCentre();
      return true;
    case '\r':
      cursor_.Enter();
      return true;
    case '+':
    case '>':
    case '.':
    case '-':
    case '<':
    case ',':
      cursor_.StepStation(c);
      return true;
    case 'G':
      cursor_.GoToTracked();
      return true;
    case 'O':
      // Any other answer does nothing, but the key still counts as taken.
      if (screen_.AskKey("OPERATIONS: Find") == "F") cursor_.FindStation();
      return true;
    case 'I': {
      const std::string entry = screen_.AskKey("INPUTS: AddOBJ, MY Posit");
      if (entry == "A") editor_.AddObject();
      if (entry == "M" && screen_.AskKey("MY: Posit") == "P") editor_.EnterOwnPosition();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace station
