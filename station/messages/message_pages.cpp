/*
 * Draws the message screens from MessageState through OperatorScreen. RedrawMessages paints the
 * outgoing and then the incoming buffer as one block near the bottom of the current display, and
 * ShowMessagesPage puts the help page behind it first. The block keeps its height in shown_rows,
 * so that the next redraw can blank the rows it gives up. The bulletins and mail pages instead
 * clear the screen and draw their whole list again.
 */
#include "station/messages/message_pages.h"

#include <algorithm>

#include "common/basic_string.h"
#include "station/messages/incoming.h"

namespace station {
namespace {

using common::PadRight;

constexpr const char* kHelpLines[] = {
    " You may have a max of 10 outgoing  or 23 incoming lines until the screen fills.",
    " Then msgs will be REJected.   Use S to send, E to erase your lines or K to kill",
    " old msgs.  Use F2 to reply to last message.   Use /XX after TO call to indicate",
    " which of your OPS-DIGI paths to use. To copy a msg, enter a single digit line#.",
    " Send temporary Bulletins to BLN# and permanent ones to BLNx. All msgs are saved",
    " on the ALL page and to the LOGS directory if LOG is on.    Msgs to LOG are also",
    " saved there but not transmitted.  If 1st msg is  to REPLY  then it will be sent",
    " in response to all incoming messages (like when U are gone for a long time).",
};

// A text without a number gives npos, and substr then keeps the whole of it.
std::string_view WithoutNumber(std::string_view text) {
  return text.substr(0, MessageNumberMark(text));
}

}  // namespace

void RedrawMessages(MessageEnv& env) {
  MessageState& m = env.msgs;
  OperatorScreen& s = env.screen;
  const bool view = s.DisplayName() == "VIEW";
  const int shown_in = view ? 0 : m.incoming_count;
  const int rows = m.outgoing_count + shown_in;
  const int bottom = s.Rows();
  // With 25 screen rows and 3 messages the block starts at row 21 and ends at row 23.
  const int first = bottom - 1 - rows;
  // Rows the block used before and no longer uses are blanked.
  for (int row = bottom - 1 - m.shown_rows; row < first; ++row) {
    // When the block shrinks from 5 rows to 3 on a 25-row screen, rows 19 and 20 are blanked.
    if (row >= 2) s.PrintAt(row, 1, std::string(80, ' '));
  }
  m.shown_rows = rows;
  if (rows == 0) return;
  int row = first;
  for (int i = 1; i <= m.outgoing_count; ++i, ++row) {
    s.PrintAt(row, 1, PadRight(WithoutNumber(m.outgoing[static_cast<size_t>(i)].text), 80));
  }
  for (int i = 1; i <= shown_in; ++i, ++row) {
    s.PrintAt(
        row, 1,
        PadRight("Fm " + std::string(WithoutNumber(m.incoming[static_cast<size_t>(i)].text)), 80));
  }
  const double y = s.RowHeight() * (first - 1) - 1;
  s.Line(0, y, 639, y, 13);
}

void ShowMessagesPage(MessageEnv& env) {
  OperatorScreen& s = env.screen;
  if (s.DisplayName() != "MSGS" && !s.TextMode()) {
    s.ClearScreen();
    s.SetDisplayName("MSGS");
    const double h = s.RowHeight();
    s.BoxOutline(0, 0, 639, h * (s.Rows() - 3), 14);
    s.PrintAt(2, 4, " ALL MESSAGES TO/FROM YOU ");
    int row = 4;
    for (const char* line : kHelpLines) s.PrintAt(row++, 1, line);
    ++row;
    s.PrintAt(row, 1,
              " To reduce QRM, please use the minimum UNPROTO/OPS-DIGI path for realtime chats.");
    // The cleared screen holds no old block; a height left over here would make the redraw blank
    // rows that now carry the help text.
    env.msgs.shown_rows = 0;
  }
  // In text mode the frame above is skipped, but the page name must still change because erasing
  // checks it.
  s.SetDisplayName("MSGS");
  RedrawMessages(env);
}

void ShowBulletinsPage(MessageEnv& env) {
  MessageState& m = env.msgs;
  OperatorScreen& s = env.screen;
  bool spacing = false;
  // The blank lines counted at the last drawing decide whether spacing still fits: 18 bulletins
  // with 5 blank lines make 23, so they are drawn without gaps.
  if (m.bulletin_blank_lines + m.bulletin_count <= 22 || s.Rows() == 43) {
    spacing = true;
    m.bulletin_blank_lines = 0;
  }
  s.ShowLongMessage("", 0);
  s.ClearScreen();
  s.SetDisplayName("BLTNS");
  const double h = s.RowHeight();
  s.FilledBox(0, 0, 639, 2.3 * h, 5);
  s.FilledBox(5, 5, 634, 2.3 * h - 5, 2);
  s.PrintAt(2, 3, " BULLETINS OF GENERAL INTEREST  ");
  s.PrintAt(2, 52, " alt-E to ERASE Bltns ");
  int row = 4;
  for (int i = 1; i <= m.bulletin_count; ++i) {
    const common::Record80& entry = m.bulletins[static_cast<size_t>(i)];
    // A change in the first four characters, which belong to the sender, starts a new group.
    if (spacing && entry.Mid(1, 4) != m.bulletins[static_cast<size_t>(i - 1)].Mid(1, 4)) {
      ++row;
      ++m.bulletin_blank_lines;
    }
    if (row <= s.Rows()) s.PrintAt(row, 1, entry.View());
    ++row;
  }
  m.bulletins_changed = false;
}

void EraseAllBulletins(MessageEnv& env) {
  env.msgs.bulletin_count = 0;
  ShowBulletinsPage(env);
}

void ShowMailStatus(MessageEnv& env) {
  env.screen.ShowStatusWarning("          READING THE MAIL ...  (KOVA processing continues)", 13);
}

void ShowMailPage(MessageEnv& env) {
  MessageState& m = env.msgs;
  OperatorScreen& s = env.screen;
  s.ClearScreen();
  s.SetDisplayName("MAIL");
  int row = 1;
  for (int k = 1; k <= kTrafficLines; ++k) {
    // The line after the cursor is the oldest: with the cursor at 5, k = 1 gives 6 and k = 23
    // wraps round to 5.
    const int i = (m.traffic_cursor + k - 1) % kTrafficLines + 1;
    s.PrintAt(row++, 1, m.traffic[static_cast<size_t>(i)].Trimmed());
  }
  ShowMailStatus(env);
}

}  // namespace station
