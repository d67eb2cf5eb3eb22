/*
 * Sorts received messages and keeps the lists they end up in. HandleMessage compares the addressee
 * with the station's own call: a message for others goes to the bulletin list or the traffic log,
 * while one for this station is a query, an acknowledgement, a rejection or a text to store and
 * answer. Texts are read by fixed columns counted from 1: the addressee in 1 to 9, a colon in 10,
 * the body from 11. The lists in MessageState also count from 1 and are shared with the sending
 * side, since a matched acknowledgement changes outgoing messages and starts the transmitter.
 */
#include "station/messages/incoming.h"

#include <algorithm>

#include "common/basic_string.h"
#include "station/messages/message_pages.h"
#include "station/messages/outgoing.h"

namespace station {
namespace {

using common::Left;
using common::Mid;
using common::MidFrom;
using common::TrimRight;
using common::Upper;

// The mark is six characters long, exactly the columns 13 to 18 that IsAcked reads and MatchAck
// overwrites.
constexpr std::string_view kAckMark = "*ACK* ";

std::string Pad9(std::string_view call) {
  return common::PadRight(call, 9);
}

// The end of a stored text without its "{" and number, when it carries one.
std::string_view WithoutNumber(std::string_view text) {
  // Without a number the mark is npos, and substr(0, npos) keeps the whole text.
  return text.substr(0, MessageNumberMark(text));
}

// An empty text passes, which lets SplitNumber accept a missing AA; it checks for an empty number
// itself.
bool LettersOrDigits(std::string_view text, std::size_t longest) {
  if (text.size() > longest) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

constexpr std::size_t kLongestNumber = 5;

// Today's numbers after the "{": MM (1-5 letters or digits), or MM "}" AA (AA of 0-5).
bool SplitNumber(std::string_view tail, std::string_view& number, std::string_view& ack) {
  // "12}34" gives number 12 and ack 34, while "12" and "12}" both give 12 and an empty ack. The
  // results are views into tail, so they last no longer than its text.
  const std::size_t close = tail.find('}');
  number = tail.substr(0, close);
  ack = close == std::string_view::npos ? std::string_view() : tail.substr(close + 1);
  return !number.empty() && LettersOrDigits(number, kLongestNumber) &&
         LettersOrDigits(ack, kLongestNumber);
}

bool IsAcked(const OutgoingMessage& m) {
  return Upper(Mid(m.text, 13, 6)) == kAckMark;
}

void ViewMarker(MessageEnv& env, int colour) {
  if (env.screen.DisplayName() != "VIEW") return;
  const double h = env.screen.RowHeight();
  const int r = env.screen.Rows();
  // The box covers the text row before the last: with 25 rows of 14 pixels it runs from y 322 to
  // 335.
  env.screen.FilledBox(0, h * (r - 2), 7, h * (r - 1) - 1, colour);
}

}  // namespace

std::string MessageAddressee(std::string_view info) {
  // The search starts at column 3, so a blank in the first two columns does not end the name.
  // "ABCD     :Hi" has its blank at 5 and gives "ABCD"; with no blank up to column 9 the first
  // nine characters are taken.
  const long blank = common::Instr(info, " ", 3);
  if (blank > 0 && blank <= 9) return Upper(Left(info, blank - 1));
  return Upper(Left(info, 9));
}

std::size_t MessageNumberMark(std::string_view text) {
  // The last brace counts, so an earlier "{" in the text does no harm. "Hi{12" gives index 2,
  // while "Hi{12 b" and a bare "{" at the end give npos. The index counts from 0, unlike the
  // columns of Mid.
  const std::size_t brace = text.rfind('{');
  if (brace == std::string_view::npos) return brace;
  if (brace + 2 == text.size()) return brace;  // "{" and one character, whatever it is
  std::string_view number;
  std::string_view ack;
  return SplitNumber(text.substr(brace + 1), number, ack) ? brace : std::string_view::npos;
}

std::string ReplyNumber(std::string_view info) {
  const std::size_t mark = MessageNumberMark(info);
  if (mark == std::string_view::npos) return {};
  std::string_view number;
  std::string_view ack;
  // The split fails here just for a single character that is no letter or digit, as in "{-"; that
  // character is then the number.
  if (!SplitNumber(info.substr(mark + 1), number, ack)) return std::string(1, info.back());
  return std::string(number);
}

std::string ReplyAck(std::string_view info) {
  const std::size_t mark = MessageNumberMark(info);
  std::string_view number;
  std::string_view ack;
  if (mark == std::string_view::npos || !SplitNumber(info.substr(mark + 1), number, ack)) {
    return {};
  }
  return std::string(ack);
}

StoreResult StoreIncoming(MessageEnv& env, std::string_view stored_text,
                          std::string_view reply_number) {
  MessageState& m = env.msgs;
  StoreResult result;
  // The reply is set before the search, so a repeat is acknowledged again; its sender may have
  // missed the first answer.
  result.reply = ":ack" + std::string(reply_number);
  const std::string text(stored_text);

  for (int i = 1; i <= m.incoming_count; ++i) {
    IncomingMessage& entry = m.incoming[static_cast<size_t>(i)];
    // The whole text is compared, sender and number included, so the same words under a new number
    // count as a new message.
    if (entry.text != text) continue;
    ++entry.dupes;
    result.duplicate = true;
    result.label = "DUPE[" + std::to_string(entry.dupes) + "] " + std::string(Left(text, 70));
    m.last_dupe_s = env.clock.SecondsSinceMidnight();
    // The warning starts with the fourth repeat and returns with each later one.
    if (entry.dupes > 3 && !env.settings.meteor_scatter) {
      env.screen.Alert(4);
      env.screen.ShowStatusWarning(" Your ACKS to " + std::string(TrimRight(Left(text, 9))) +
                                       "may not be routed correctly.  Check your digipeater path",
                                   12);
      env.screen.Alert(4);
    }
    return result;
  }

  // Incoming and outgoing messages share one limit, so each outgoing message takes a place from
  // the incoming list. A full list turns the reply into a rejection and stores nothing.
  if (m.incoming_count + 1 > kMaxIncoming - m.outgoing_count) {
    result.reply = ":rej" + std::string(reply_number);
    result.rejected = true;
  } else {
    ++m.incoming_count;
    m.incoming[static_cast<size_t>(m.incoming_count)] = IncomingMessage{text, 0};
    result.stored = true;
    if (!env.screen.TextMode()) RedrawMessages(env);
    if (!env.settings.dx_mode) {
      env.services.AddAllLine(std::string(Left(text, 9)) + " " +
                              std::string(WithoutNumber(MidFrom(text, 10))));
    }
  }
  env.screen.Alert(7);
  return result;
}

StoreResult StoreDestinationMessage(MessageEnv& env, std::string_view sender,
                                    std::string_view info) {
  // The number is taken from the uncut info, because the cut to 67 characters can remove it from
  // the stored text.
  return StoreIncoming(env, Pad9(sender) + std::string(Left(info, 67)), ReplyNumber(info));
}

std::string HandleMessage(MessageEnv& env, std::string_view info, std::string_view sender) {
  std::string label = "Msg:";
  const std::string addressee = MessageAddressee(info);
  const std::string own = std::string(TrimRight(env.services.OwnCallsign()));
  const std::string from = Pad9(Left(sender, 9));
  if (addressee != own) {
    if (Left(info, 3) == "BLN") {
      StoreBulletin(env.msgs, from, addressee, info);
    } else {
      LogTraffic(env, from, addressee, info);
    }
    ViewMarker(env, 5);
    return label;
  }

  // Queries, acknowledgements and rejections return before StoreIncoming, so they are neither
  // stored nor acknowledged. Otherwise two stations could go on acknowledging each other's
  // acknowledgements.
  const std::string key = Upper(Mid(info, 11, 3));
  if (key == "?KO") {
    env.services.AnswerQuery(from, MidFrom(info, 11));
    return label;
  }
  if (key == "ACK") {
    MatchAck(env, from, common::CharAt(info, 14));
    return label;
  }
  if (key == "REJ") {
    env.screen.Alert(12);
    return label;
  }

  const StoreResult stored =
      StoreIncoming(env, from + std::string(Left(MidFrom(info, 10), 67)), ReplyNumber(info));
  if (!stored.label.empty()) label = stored.label;
  // "{MM}AA": the message also acknowledges the outgoing message AA (numbered with one
  // character, as this station numbers them).
  const std::string acked = ReplyAck(info);
  if (acked.size() == 1) MatchAck(env, from, acked[0]);
  const bool slave = env.settings.lan_mode < 0;
  if (!slave && stored.reply.back() != ':') {
    env.link.SendPacketLine(1, from + stored.reply);
    // The automatic answer goes only to a newly stored message: answering repeats too would
    // let two stations with REPLY set answer each other without end.
    const MessageState& m = env.msgs;
    if (stored.stored && m.outgoing_count >= 1 && Mid(m.outgoing[1].text, 4, 5) == "REPLY") {
      env.link.SendPacketLine(1, from + ":" + std::string(MidFrom(m.outgoing[1].text, 14)));
    }
  }
  return label;
}

bool MatchAck(MessageEnv& env, std::string_view sender, char number) {
  MessageState& m = env.msgs;
  const std::string from = Pad9(Left(sender, 9));
  for (int i = 1; i <= m.outgoing_count; ++i) {
    OutgoingMessage& out = m.outgoing[static_cast<size_t>(i)];
    // Outgoing texts hold the addressee in columns 4 to 12 and end with their one-character
    // number. The test for an empty text must stand before back(). Messages already marked are
    // passed over, so a repeated acknowledgement does not match them again.
    if (Mid(out.text, 4, 9) != from || out.text.empty() || out.text.back() != number ||
        IsAcked(out)) {
      continue;
    }
    // The match above proves at least 12 characters, so size() - 12 cannot wrap below zero. The
    // mark replaces up to six characters from column 13 and leaves the number at the end of a
    // longer text.
    out.text.replace(12, std::min<size_t>(6, out.text.size() - 12), kAckMark);
    if (!env.screen.TextMode()) {
      RedrawMessages(env);
      env.screen.Alert(4);
    }
    const double now = env.clock.SecondsSinceMidnight();
    for (int k = i + 1; k <= m.outgoing_count; ++k) {
      OutgoingMessage& later = m.outgoing[static_cast<size_t>(k)];
      if (Mid(later.text, 4, 9) != from) continue;
      // A time one second in the past makes the later messages to this station due at once, so
      // this loop must run before the transmitter does.
      later.next_s = now - 1;
      later.interval_s = 8;
    }
    RunMessageTransmitter(env, TransmitMode::kAll);
    return true;
  }
  return false;
}

// The key fills 12 columns: the call, ">", one flag and the last 10 - len characters of the
// addressee. "ABCDEF" and "BLN1" give "ABCDEF> BLN1". A nine-character call leaves room for just
// the "1", and the "B" flag then stands before it.
std::string BulletinKey(std::string_view sender, std::string_view addressee) {
  const std::string_view call = TrimRight(Left(sender, 9));
  const long len = static_cast<long>(call.size());
  std::string key(call);
  key += '>';
  key += len > 6 ? 'B' : ' ';
  key += common::Right(addressee, 10 - len);
  return common::PadRight(key, 12);
}

bool StoreBulletin(MessageState& m, std::string_view sender, std::string_view addressee,
                   std::string_view info) {
  const std::string key = BulletinKey(sender, addressee);
  std::string_view body = MidFrom(info, 10);
  const size_t brace = body.find('{');
  if (brace != std::string_view::npos) body = body.substr(0, brace);
  const common::Record80 entry(key + std::string(body));

  int insert_at = 1;
  for (int i = 1; i <= m.bulletin_count; ++i) {
    const common::Record80& old = m.bulletins[static_cast<size_t>(i)];
    if (old == entry) return false;  // already known
    // The list is kept sorted, so insert_at ends just past the last smaller entry. An entry with
    // the same 12-column key is replaced where it stands, which keeps the order and one entry per
    // key.
    if (old.View() < entry.View()) insert_at = i + 1;
    if (old.Mid(1, 12) == entry.Mid(1, 12)) {
      m.bulletins[static_cast<size_t>(i)] = entry;
      m.bulletins_changed = true;
      return true;
    }
  }
  // A new key: a full list loses its last entry in sort order (which may be this one).
  if (insert_at > kMaxBulletins) return false;
  const int count = std::min(m.bulletin_count + 1, kMaxBulletins);
  // Copying runs from the end down, so an entry is moved before its place is overwritten.
  for (int i = count; i > insert_at; --i) {
    m.bulletins[static_cast<size_t>(i)] = m.bulletins[static_cast<size_t>(i - 1)];
  }
  m.bulletins[static_cast<size_t>(insert_at)] = entry;
  m.bulletin_count = count;
  m.bulletins_changed = true;
  return true;
}

bool LogTraffic(MessageEnv& env, std::string_view sender, std::string_view addressee,
                std::string_view info) {
  MessageState& m = env.msgs;
  if (Upper(Mid(info, 10, 4)) == ":ACK") return false;
  const std::string_view body = TrimRight(Left(MidFrom(info, 10), 68));
  for (int i = 1; i <= kTrafficLines; ++i) {
    const std::string_view line = m.traffic[static_cast<size_t>(i)].Trimmed();
    // The body starts at column 12 of a logged line, after the 11-column key. The key is left out
    // of the comparison, so the same text heard from another sender is not logged twice.
    if (!line.empty() && TrimRight(Mid(line, 12, 68)) == body) return false;
  }
  const std::string_view call = TrimRight(Left(sender, 9));
  // The call, ">" and the tail fit in 11 columns: a nine-character call leaves one character of
  // the addressee.
  const long tail = std::min<long>(9, 10 - static_cast<long>(call.size()));
  std::string key = std::string(call) + ">" + std::string(common::Right(addressee, tail));
  key = common::PadRight(key, 11);
  // The log is a ring from 1 to kTrafficLines, and a cursor of 0 means that nothing has been
  // logged yet.
  m.traffic_cursor = m.traffic_cursor >= kTrafficLines ? 1 : m.traffic_cursor + 1;
  common::Record80& line = m.traffic[static_cast<size_t>(m.traffic_cursor)];
  line.Assign(key + std::string(Left(MidFrom(info, 10), 71)));  // cut to the 80 columns
  if (env.screen.DisplayName() == "MAIL" && !env.screen.TextMode()) {
    env.screen.PrintAt(24, 1, line.View());
    ShowMailStatus(env);
  }
  return true;
}

void LogTimeTick(MessageState& m, std::string_view date_text, std::string_view time_text) {
  // Column 6 of "TIME * TICK:" is the star, which tells a tick from a traffic line.
  auto is_tick = [&](int i) { return m.traffic[static_cast<size_t>(i)].At(6) == '*'; };
  if (m.traffic_cursor > 0) {
    const int before = m.traffic_cursor == 1 ? kTrafficLines : m.traffic_cursor - 1;
    // When the last two lines are both ticks, the cursor stays and the newer one is overwritten.
    // After ticks at 10:00 and 10:10, one at 10:20 replaces 10:10, so quiet hours do not push
    // traffic out of the log.
    if (!(is_tick(m.traffic_cursor) && is_tick(before))) ++m.traffic_cursor;
  } else {
    m.traffic_cursor = 1;
  }
  if (m.traffic_cursor > kTrafficLines) m.traffic_cursor = 1;
  m.traffic[static_cast<size_t>(m.traffic_cursor)].Assign("TIME * TICK:" + std::string(date_text) +
                                                          " " + std::string(time_text));
}

void ClearTrafficLog(MessageState& m) {
  for (common::Record80& line : m.traffic) line = common::Record80{};
  m.traffic_cursor = 0;
}

}  // namespace station
