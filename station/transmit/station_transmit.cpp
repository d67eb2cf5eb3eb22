/*
 * Ties the message and beacon functions to the running station. Two adapters forward screen and
 * TNC calls to the real screen, graphics and link, and a third redraws station symbols and pages
 * through help files. StationTransmit gathers the adapters and the station state into one
 * environment, then hands that, or the message environment taken from it, to free functions when a
 * key, a decoded packet or a query arrives. Little is decided here beyond which function gets the
 * call.
 */
#include "station/transmit/station_transmit.h"

#include <algorithm>
#include <optional>

#include "common/basic_string.h"
#include "platform/keyboard/keyboard.h"
#include "station/messages/incoming.h"
#include "station/messages/message_pages.h"
#include "station/messages/outgoing.h"
#include "station/transmit/clock_stamps.h"
#include "station/transmit/paths.h"
#include "station/transmit/scheduler.h"

namespace station {

// --- StationOperatorScreen -------------------------------------------------------------------

void StationOperatorScreen::ShowLongMessage(std::string_view text, int colour) {
  screen_.ShowLongMessage(text, colour);
}
void StationOperatorScreen::ShowShortMessage(std::string_view text, int colour) {
  screen_.ShowShortMessage(text, colour);
}
void StationOperatorScreen::ShowStatusWarning(std::string_view text, int colour) {
  screen_.ShowStatusWarning(text, colour);
}
// The prompt is copied because the screen call works on its own string, which starts as the
// prompt. The numeric result is discarded here; callers get the text and, if they pass a pointer,
// the line as typed.
std::string StationOperatorScreen::AskLine(std::string_view prompt, std::string* typed) {
  std::string as_typed(prompt);
  std::string answer;
  double number = 0;
  screen_.AskLine(as_typed, answer, number);
  // With an empty answer the caller gets an empty string rather than as_typed, which may still
  // hold the prompt.
  if (typed != nullptr) *typed = answer.empty() ? std::string() : as_typed;
  return answer;
}
void StationOperatorScreen::ShowNotice(std::string_view text) {
  screen_.ShowNotice(text);
}
std::string StationOperatorScreen::AskKey(std::string_view menu) {
  return screen_.AskKey(menu);
}
void StationOperatorScreen::Alert(int number) {
  screen_.Alert(number);
}
void StationOperatorScreen::ClearScreen() {
  screen_.ClearScreen();
}
void StationOperatorScreen::PrintAt(int row, int column, std::string_view text) {
  screen_.PrintAt(row, column, text);
}
void StationOperatorScreen::FilledBox(double x1, double y1, double x2, double y2, int colour) {
  platform_.graphics->FilledBox(x1, y1, x2, y2, colour);
}
void StationOperatorScreen::BoxOutline(double x1, double y1, double x2, double y2, int colour) {
  screen_.Box(x1, y1, x2, y2, colour);
}
void StationOperatorScreen::Line(double x1, double y1, double x2, double y2, int colour) {
  platform_.graphics->Line(x1, y1, x2, y2, colour);
}
void StationOperatorScreen::DrawStatusLine() {
  screen_.DrawStatusLine();
}
void StationOperatorScreen::DrawDeviceLine() {
  screen_.DrawDeviceLine();
}
int StationOperatorScreen::Rows() const {
  return screen_.Rows();
}
double StationOperatorScreen::RowHeight() const {
  return screen_.Px().h;
}
bool StationOperatorScreen::TextMode() const {
  return screen_.State().screen.text_mode;
}
int StationOperatorScreen::ScreenMode() const {
  return screen_.State().screen.mode;
}
std::string StationOperatorScreen::DisplayName() const {
  return screen_.State().screen.display_name;
}
void StationOperatorScreen::SetDisplayName(std::string_view name) {
  screen_.State().screen.display_name = std::string(name);
}

// --- StationAirLink --------------------------------------------------------------------------

void StationAirLink::SendPacketLine(int kind, std::string_view text) {
  link_.SendPacketLine(kind, text);
}
void StationAirLink::Write(std::string_view bytes) {
  link_.Send(bytes);
}
std::string StationAirLink::ReadLine(double timeout_s) {
  return link_.ReadLine(timeout_s);
}
void StationAirLink::PacedDelay(double seconds) {
  link_.PacedDelay(seconds);
}
void StationAirLink::PlainDelay(double seconds) {
  link_.PlainDelay(seconds);
}
void StationAirLink::DiscardInput() {
  // Reads and drops as many bytes as are waiting now; without an open TNC port there is nothing to
  // read.
  if (platform::SerialPort* port = state_.ports.tnc_port.get()) port->Read(port->Waiting());
  // The unfinished line goes too, otherwise its beginning would be joined to the next bytes that
  // arrive.
  state_.loop.tnc_partial_line.clear();
}
double StationAirLink::LastTransmitTime() const {
  return state_.ports.last_transmit_s;
}
void StationAirLink::RefreshTncBeforeStatus() {
  link_.RefreshTncBeforeStatus();
}
void StationAirLink::InitialiseTnc() {
  link_.InitialiseTnc();
}
std::string StationAirLink::UnprotoCommandText() {
  return state_.ports.unproto_command;
}
double StationAirLink::LinkFactor() const {
  // The qualifier is needed: inside the class the plain name finds this member, which takes no
  // argument.
  return station::LinkFactor(state_.settings.tnc_baud_text);
}

// --- StationTransmitServices -----------------------------------------------------------------

void StationTransmitServices::RedrawStation(int index) {
  // Entry 0, the own station, is the lowest accepted index; the scratch entry and everything above
  // it are ignored.
  if (index < 0 || index >= kScratchEntry) return;
  // A copy, not a reference, so the drawing below uses the record as it stood before the erase.
  const common::Record80 record = tables_.plist[static_cast<size_t>(index)];
  stations_.EraseStation(index);
  stations_.DrawUpdatedStation(index, record);
}

void StationTransmitServices::ShowHelpFile(std::string_view name) {
  const std::string dos_name = "README\\" + std::string(name);
  // A missing file service and an unreadable file both give nullopt and so end in the same
  // warning, with the current page left on the screen.
  const std::optional<std::string> text =
      platform_.files ? platform_.files->ReadFile(dos_name) : std::nullopt;
  if (!text) {
    screen_.ShowStatusWarning("File " + dos_name + " not found!...", 12);
    return;
  }
  // Three rows are kept back, so 25 rows give pages of 22 lines. The minimum of 1 keeps a very
  // short screen from prompting before the first line.
  const int page_rows = std::max(1, screen_.Rows() - 3);
  screen_.ClearScreen();
  screen_.State().screen.display_name = "HELP";
  int row = 1;
  size_t start = 0;
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    // A last line without a newline runs to the end of the text; start then becomes size + 1 and
    // ends the loop.
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    // Files with CR LF line ends would otherwise print the carriage return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    // The test comes before printing, so the prompt appears only when another line is waiting: a
    // text of exactly page_rows lines ends without one. ESC leaves the current page and the name
    // HELP in place.
    if (row > page_rows) {
      if (screen_.AskKey(" Hit any key for more, ESC to end") == "\x1b") return;
      screen_.ClearScreen();
      row = 1;
    }
    screen_.PrintAt(row++, 1, line);
  }
}

// --- StationTransmit -------------------------------------------------------------------------

StationTransmit::StationTransmit(platform::Platform& platform, TransmitParts state, Screen& screen,
                                 TncLink& link, TransmitServices& services)
    : platform_(platform),
      state_(state),
      screen_(screen, platform),
      link_(link, state, *platform.clock),
      message_services_(state.tables),
      env_{state, screen_, link_, *platform.clock, *platform.random, message_services_, services} {
  // The two refer to each other. env_ is declared last and built from the finished adapters, so
  // its address is handed over only here, once it exists.
  message_services_.Bind(&env_);
}

void StationTransmit::BuildStamps() {
  const Settings& s = state_.settings;
  // One clock reading feeds all the stamps, so they cannot disagree across a minute or midnight.
  state_.transmit.stamps =
      station::BuildClockStamps(platform_.clock->Now(), s.hf, s.pc_clock_utc, s.time_zone_h);
}

// True means the key was used up here; false leaves it to the caller. Letters are matched in upper
// case only.
bool StationTransmit::HandleKey(const std::string& key) {
  MessageEnv messages = env_.Messages();
  if (key == "X") {
    TransmitCommand(env_);
  } else if (key == "S") {
    Compose(messages, MessageCommand::kSend);
  } else if (key == platform::ExtendedKey(platform::scan::kF1 + 1)) {
    // One past F1, which is F2.
    Compose(messages, MessageCommand::kReply);
  } else if (key == "E") {
    EraseOutgoing(messages, MessageCommand::kOther);
  } else if (key == "K") {
    KillIncoming(messages);
  } else if (key == "R") {
    ShowMessagesPage(messages);
    env_.services.ListCursorPrompt();
    state_.loop.last_key.clear();
  } else if (key == "B") {
    ShowBulletinsPage(messages);
  } else if (key == "T") {
    ShowMailPage(messages);
    env_.services.ListCursorPrompt();
  } else if (key == "U") {
    // The help comes first and does not gate the prompt: after ESC or a missing file the path is
    // still asked for.
    env_.services.ShowHelpFile("UNPROTO.sys");
    EnterPath(env_);
  } else if (key == platform::ExtendedKey(platform::scan::AltLetter('E'))) {
    // Away from the bulletins page the key is reported as not handled, and nothing is erased.
    if (state_.screen.display_name != "BLTNS") return false;
    EraseAllBulletins(messages);
  } else {
    return false;
  }
  return true;
}

void StationTransmit::AskPosRateQuestions() {
  PosRateQuestions(env_);
}

void StationTransmit::TrafficTimeTick() {
  // Read once, so the date and time texts belong to the same moment even at midnight.
  const platform::DateTime now = platform_.clock->Now();
  LogTimeTick(state_.messages, platform::DateText(now), platform::TimeText(now));
}

void StationTransmit::ClearTraffic() {
  ClearTrafficLog(state_.messages);
}

std::string StationTransmit::Message(std::string_view info, std::string_view sender) {
  MessageEnv messages = env_.Messages();
  return HandleMessage(messages, info, sender);
}

void StationTransmit::StoreIncoming(std::string_view stored_text) {
  MessageEnv messages = env_.Messages();
  // The whole text is stored, but the reply number is looked for only from position 10 on.
  station::StoreIncoming(messages, stored_text, ReplyNumber(common::MidFrom(stored_text, 10)));
}

void StationTransmit::OwnPacketHeardBack() {
  station::OwnPacketHeardBack(env_);
}

void StationTransmit::SilenceTransmitter() {
  // Only the setting changes; a packet already handed to the link is not recalled.
  state_.settings.transmit_enabled = false;
}

void StationTransmit::AnswerWeatherQuery() {
  PositionDueSoon(env_, 30);
}

void StationTransmit::AnswerQueryAfter(double delay_s, double band_factor) {
  BringReportsForward(env_, delay_s, band_factor);
}

}  // namespace station
