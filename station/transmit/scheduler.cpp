/*
 * Decides when each kind of report goes out. TransmitCheck is the regular pass: it runs status,
 * position, objects and messages in turn. After a scheduled report the interval grows up to a
 * limit, while a changed position or a restart shortens it again. The forced flag in TransmitState
 * sends status, position and object reports at once without moving their schedules. Times are
 * seconds that start again at midnight, so due times are reset then and many time distances are
 * taken as absolute values. Other passes watch the channel load and the digipeaters or fill the
 * countdown.
 */
#include "station/transmit/scheduler.h"

#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/messages/outgoing.h"
#include "station/transmit/paths.h"
#include "station/transmit/report_texts.h"

namespace station {
namespace {

using common::Mid;
using common::MidFrom;
using common::TrimRight;

// A slave sends no status or position of its own, though its status schedule still moves on.
bool Slave(const Settings& s) {
  return s.lan_mode < 0;
}

bool Due(double now, double due_s) {
  return now >= due_s;
}

// The GPS/WX/DF transmit period, never below 10 s.
double DevicePeriod(const Settings& s) {
  return std::max(10.0, s.gps_transmit_period_s);
}

// The GPS needs a port and must be switched on; PositionCheck then leaves the own record's time
// stamp alone.
bool GpsFeedsPosition(const Settings& s) {
  return (s.gps_on_second_port || s.single_port_mode) && s.gps_input_on;
}

// One configured device is enough, even with gps_input_on off: a changed position then repeats at
// the device period instead of after 8 s.
bool PositionDevice(const Settings& s) {
  return s.gps_on_second_port || s.single_port_mode || s.device_600_baud ||
         s.weather_station_type != 0 || s.df_unit != 0 || s.df_setup_unit != 0;
}

// Killed objects count as well, so their "_" reports keep going out on the same schedule.
bool IsOwnObject(const common::Record80& entry) {
  return entry.At(18) == '+' || entry.At(18) == '_';
}

// Runs the message sender with the XMT command in force while the forced flag is set.
void SendMessages(TransmitEnv& env, TransmitMode mode) {
  MessageEnv m = env.Messages();
  // The message part has its own forced flag, raised for this run only.
  env.st.messages.xmt_forced = env.st.transmit.forced;
  RunMessageTransmitter(m, mode);
  env.st.messages.xmt_forced = false;
}

}  // namespace

void StartTransmitSchedule(TransmitEnv& env) {
  TransmitState& tx = env.st.transmit;
  const double now = env.Now();
  tx.status_due_s = now + 8;
  tx.position_due_s = now + 2;
  tx.object_earliest_due_s = now + 600;
  tx.previous_pass_s = now;
  tx.load_mark_s = now;
  tx.load_packets_at_mark = env.st.loop.packets_received;
}

// The clock is back near 0, so a due time such as 86420 would never be reached. Each timer is set
// to its own interval, as if the last report had gone out at midnight: an interval of 600 s is due
// at 600.
void MidnightReset(TransmitEnv& env) {
  TransmitState& tx = env.st.transmit;
  Settings& set = env.st.settings;
  Tables& t = env.st.tables;
  tx.status_due_s = set.status_interval_s;
  tx.position_due_s = set.position_interval_s;
  for (int i = 1; i <= std::min(t.p_count, kScratchEntry - 1); ++i) {
    t.object_timers[static_cast<size_t>(i)] = t.object_intervals[static_cast<size_t>(i)];
  }
  ResetMessagesAtMidnight(env.st.messages);
}

void TransmitCheck(TransmitEnv& env) {
  TransmitState& tx = env.st.transmit;
  const double now = env.Now();
  // This runs before the due checks and before previous_pass_s is overwritten, since a reading
  // below the last one is the sign of midnight. A negative value means there is no pass to compare
  // with.
  if (tx.previous_pass_s >= 0 && now < tx.previous_pass_s) MidnightReset(env);
  tx.previous_pass_s = now;
  if (env.st.settings.transmit_enabled || tx.forced) {
    StatusCheck(env);
    PositionCheck(env);
    ObjectPass(env);
    SendMessages(env, TransmitMode::kAll);
  }
  tx.forced = false;
}

void StatusCheck(TransmitEnv& env) {
  TransmitState& tx = env.st.transmit;
  Settings& set = env.st.settings;
  const double now = env.Now();
  if (!Due(now, tx.status_due_s) && !tx.forced) return;
  if (!Slave(set)) {
    if (set.space_format) {
      env.link.SendPacketLine(1, SpaceStatusText(env.st.tables.plist[0], env.st.tables.latest[0]));
    } else {
      env.link.RefreshTncBeforeStatus();
      env.link.SendPacketLine(2, StatusReportText(env.st.tables.latest[0]));
    }
  }
  if (!tx.forced) {
    // The interval grows 8, 18, 38, 78 and so on, up to twice the longest packet interval.
    set.status_interval_s = std::min(2 * set.status_interval_s + 2, 2 * set.max_packet_interval_s);
    tx.status_due_s = env.Now() + set.status_interval_s;
  }
}

void PositionCheck(TransmitEnv& env) {
  TransmitState& tx = env.st.transmit;
  Settings& set = env.st.settings;
  if (Slave(set)) return;
  if (!Due(env.Now(), tx.position_due_s) && !tx.forced) return;
  ChoosePacketPath(env);

  common::Record80& own = env.st.tables.plist[0];
  if (!GpsFeedsPosition(set)) {
    // Weather is told by the last three characters of the record; parked means 0 in columns 49-51
    // and a symbol other than "_" or "W". Either one gets a fresh time stamp, otherwise the old
    // stamp is sent.
    const std::string_view tail = common::Right(own.Trimmed(), 3);
    const bool weather = tail == "UII" || tail == "U2k" || tail == "Dvs" || tail == "Max";
    const bool parked =
        common::ParseNumber(own.Mid(49, 3)) == 0 && own.At(44) != '_' && own.At(44) != 'W';
    if (weather || parked) {
      RefreshOwnTimeStamp(own, tx.stamps);
    } else if (env.screen.DisplayName() == "MAP") {
      env.services.RedrawOwnSymbol();
    }
  }

  const std::string text = PositionReportText(own);
  // A latitude of 0000.00 is not sent, but the schedule below still moves on.
  if (own.Mid(26, 7) != "0000.00") {
    env.link.SendPacketLine(2, text);
  }
  // Characters 2-7 are the time, so a new time alone is no change: "@151230/" and "@151245/" are
  // equal from character 8 on. Characters 42-52 are left out too.
  const bool changed = Mid(text, 8, 34) != Mid(tx.last_position_text, 8, 34) ||
                       MidFrom(text, 53) != MidFrom(tx.last_position_text, 53);
  if (changed) env.st.ports.pending_tnc_command = BeaconTextCommand(text);
  // A forced report goes out of turn: the schedule stays as it was.
  if (tx.forced) return;
  if (changed) {
    set.position_interval_s = PositionDevice(set) ? DevicePeriod(set) : 8;
  } else {
    // An unchanged position slows down as 8, 18, 38 and so on, but unlike the status it stops at
    // the longest packet interval itself.
    set.position_interval_s = std::min(2 * set.position_interval_s + 2, set.max_packet_interval_s);
  }
  // Forced reports return before this line, so a change first sent by force still counts as a
  // change in the next scheduled report.
  tx.last_position_text = text;
  tx.position_due_s = env.Now() + set.position_interval_s;
}

void ObjectCheck(TransmitEnv& env, int i) {
  TransmitState& tx = env.st.transmit;
  Settings& set = env.st.settings;
  Tables& t = env.st.tables;
  if (i < 0 || i >= kScratchEntry) return;
  common::Record80& entry = t.plist[static_cast<size_t>(i)];
  double& timer = t.object_timers[static_cast<size_t>(i)];
  double& interval = t.object_intervals[static_cast<size_t>(i)];
  tx.objects_present = true;
  const double now = env.Now();
  // Feeds the countdown: the nearest future timer replaces the 600 s set by ObjectPass.
  if (timer > now) tx.object_earliest_due_s = std::min(tx.object_earliest_due_s, timer);
  if (!((Due(now, timer) && set.transmit_enabled) || tx.forced)) return;

  ChoosePacketPath(env);
  if (env.screen.DisplayName() == "MAP") env.services.RedrawObject(i);
  env.link.PlainDelay(0.4 * (set.hf ? 2 : 1));
  env.link.SendPacketLine(2, ObjectReportText(entry));
  // ObjectReportText does not send columns 10-17, so this records the time of sending in the table
  // only.
  entry.PutField(11, 7, tx.stamps.day_time_field);
  // Only a report that went out moves the schedule on, so an object keeps its decay.
  if (!tx.forced) {
    // Objects slow down more gently than the reports: 8, 14, 23 s and so on. The clock is read
    // again for the timer because the delay and the sending took time.
    interval = std::min(1.5 * interval + 2, set.max_packet_interval_s);
    timer = env.Now() + interval;
    tx.object_earliest_due_s = std::min(tx.object_earliest_due_s, timer);
  }
}

void ObjectPass(TransmitEnv& env) {
  TransmitState& tx = env.st.transmit;
  // Both values are rebuilt on each pass, so an object that is gone drops out of the countdown.
  tx.object_earliest_due_s = env.Now() + 600;
  tx.objects_present = false;
  // With uplinks off no object is sent, not even by force.
  if (!env.st.settings.uplinks) return;
  Tables& t = env.st.tables;
  for (int i = 1; i <= std::min(t.p_count, kScratchEntry - 1); ++i) {
    if (IsOwnObject(t.plist[static_cast<size_t>(i)])) ObjectCheck(env, i);
  }
}

void RestartStatus(TransmitEnv& env) {
  // The next enabled pass sends the status, and the interval then becomes 2 * 8 + 2 = 18 s unless
  // the limit is lower.
  env.st.settings.status_interval_s = 8;
  env.st.transmit.status_due_s = env.Now();
}

void RestartPositionAndStatusAfterWeather(TransmitEnv& env) {
  env.st.settings.status_interval_s = 15;
  env.st.settings.position_interval_s = 15;
  env.st.transmit.status_due_s = env.Now();
  env.st.transmit.position_due_s = env.Now();
}

void BringReportsForward(TransmitEnv& env, double delay_s, double band_factor) {
  TransmitState& tx = env.st.transmit;
  const double now = env.Now();
  // A delay of 10 s puts the position at 6 s and the status at 14 s from now, with the mark
  // "after" at 18 s.
  tx.position_due_s = now + delay_s - 4;
  tx.status_due_s = now + delay_s + 4;
  // Objects and messages follow the reports, one after another.
  const double after = now + delay_s + 8;
  Tables& t = env.st.tables;
  for (int i = 1; i <= std::min(t.p_count, kScratchEntry - 1); ++i) {
    double& timer = t.object_timers[static_cast<size_t>(i)];
    // Timers already sooner than the mark stay. The index spreads the others: object 3 goes 3 s
    // after the mark, message 3 goes 6 s after it at band factor 1.
    if (IsOwnObject(t.plist[static_cast<size_t>(i)]) && timer > after) timer = after + i;
  }
  MessageState& m = env.st.messages;
  for (int i = 1; i <= std::min(m.outgoing_count, kMaxOutgoing); ++i) {
    OutgoingMessage& message = m.outgoing[static_cast<size_t>(i)];
    if (message.next_s > after) message.next_s = after + i * 2 * band_factor;
  }
}

void PositionDueSoon(TransmitEnv& env, double within_s) {
  env.st.transmit.position_due_s = env.Now() + env.random.Uniform() * within_s;
}

void TransmitCommand(TransmitEnv& env) {
  TransmitState& tx = env.st.transmit;
  const std::string answer =
      env.screen.AskKey("XMT WHICH:  All,  Bulletin,  Messages,  Posit,  Status,  Objects");
  const double now = env.Now();
  if (tx.last_xmt_command_s >= 0) {
    // Fractions are dropped, so 3.6 s counts as 3 and the warning asks for 5 more; a command is
    // accepted from 9 s on.
    const double elapsed = std::floor(std::fabs(now - tx.last_xmt_command_s));
    if (elapsed <= 8) {
      env.screen.ShowStatusWarning(" XMT aborted.  You are transmitting too rapidly.  (Wait" +
                                       common::FormatNumber(8 - elapsed) + " secs)...",
                                   14);
      return;
    }
  }
  tx.forced = true;
  const char c = answer.empty() ? ' ' : answer[0];
  switch (c) {
    case 'A':
      if (!env.st.settings.space_format) TransmitCheck(env);
      break;
    case 'S':
      StatusCheck(env);
      break;
    case 'M':
      SendMessages(env, TransmitMode::kMessages);
      break;
    case 'B':
      SendMessages(env, TransmitMode::kBulletins);
      break;
    case 'P':
      PositionCheck(env);
      break;
    case 'O':
      ObjectPass(env);
      break;
    default:
      break;
  }
  // The forced flag belongs to this command only: left set, the next periodic pass would
  // force every other report out too.
  tx.forced = false;
  if (!answer.empty()) {
    env.screen.ShowStatusWarning(" Transmitting...", 14);
    env.link.PlainDelay(1);
  }
  // The hold-off starts anew after every command that got this far, with or without a valid
  // letter.
  tx.last_xmt_command_s = env.Now();
}

void PosRateQuestions(TransmitEnv& env) {
  Settings& set = env.st.settings;
  OperatorScreen& s = env.screen;
  if (!(set.single_port_mode && !set.hardware_single_port)) {
    const std::string poll =
        s.AskLine("Enter desired GPS/LORAN/WX/DF screen refresh period in secs (" +
                  common::FormatNumber(set.poll_period_s) + ") ");
    if (!poll.empty()) set.poll_period_s = common::ParseNumber(poll);
    // The lower limits below apply even when the operator typed nothing.
    if (set.df_unit != 0) set.poll_period_s = std::max(1.0, set.poll_period_s);
    if (set.weather_station_type != 0 || set.gps_on_second_port || set.klynas_street_output) {
      set.poll_period_s = std::max(5.0, set.poll_period_s);
    }
  }
  const std::string period = s.AskLine("Enter transmit period for your GPS/WX/DF packet in secs (" +
                                       common::FormatNumber(set.gps_transmit_period_s) + ") ");
  if (!period.empty()) {
    set.gps_transmit_period_s = std::max(10.0, common::ParseNumber(period));
    env.st.transmit.position_due_s = env.Now();
    // Half is enough, as PositionCheck doubles it after an unchanged report: a period of 60 s
    // gives 30, then 2 * 30 + 2 = 62 if the limit allows.
    set.position_interval_s = std::floor(set.gps_transmit_period_s / 2);
  }
  set.gps_transmit_period_s = std::max(10.0, set.gps_transmit_period_s);
}

void OwnPacketHeardBack(TransmitEnv& env) {
  TransmitState& tx = env.st.transmit;
  Settings& set = env.st.settings;
  OperatorScreen& s = env.screen;
  const double now = env.Now();
  tx.space_success = true;
  tx.space_success_s = now;
  s.ShowNotice("CONGRATS!!!   YOUR PACKET WAS DIGIPEATED!!   EVERYONE ELSE SHOULD SEE YOU TOO! ");
  const double h = s.RowHeight();
  const int r = s.Rows();
  s.BoxOutline(0, h * (r - 3), 639, h * (r - 2), 13);
  s.Alert(10);
  // The packet got through, so both reports go straight to the longest packet interval instead of
  // growing towards it.
  set.status_interval_s = set.max_packet_interval_s;
  set.position_interval_s = set.max_packet_interval_s;
  tx.status_due_s = now + set.max_packet_interval_s;
  tx.position_due_s = now + set.max_packet_interval_s;
}

void AutospacePass(TransmitEnv& env) {
  TransmitState& tx = env.st.transmit;
  DecodeState& dec = env.st.decode;
  const double now = env.Now();
  if (env.st.settings.autospace && !tx.space_success) {
    if (dec.space_heard_s != 0 && std::fabs(now - dec.space_heard_s) < 9 && now > 10) {
      // Clearing the mark makes it count once. The status then falls due at a random moment within
      // 15 s, which spreads out stations that react to the same packet.
      dec.space_heard_s = 0;
      env.st.settings.status_interval_s = 4;
      tx.status_due_s = now + env.random.Uniform() * 15;
    }
  } else if (tx.space_success && now > 600 && std::fabs(now - tx.space_success_s) > 600) {
    // The success lapses after ten minutes. Requiring now > 600 avoids a false lapse after
    // midnight, when at 100 s a success at 86300 seems 86200 s away.
    tx.space_success = false;
  }
}

void NetMinimizeRelease(TransmitEnv& env) {
  DecodeState& dec = env.st.decode;
  if (dec.silence_s == 0) return;
  // Index 25 waits 425 s; a negative index adds nothing to the 400.
  const double wait_s = 400 + std::max(0, env.st.loop.current_index);
  if (std::fabs(env.Now() - dec.silence_s) > wait_s) {
    dec.silence_s = 0;
    env.st.settings.transmit_enabled = true;
  }
}

void DigipeatWatch(TransmitEnv& env) {
  TransmitState& tx = env.st.transmit;
  const Settings& set = env.st.settings;
  const double now = env.Now();
  // Plain difference: the mark is set 15 minutes ahead to keep the watch quiet that long.
  if (tx.last_own_report_s < 0 || now - tx.last_own_report_s <= 13) return;
  if (!set.transmit_enabled || !set.tnc_present) return;
  if (set.last_path_sent.size() < 8 || Mid(set.last_path_sent, 6, 4) == "GATE") return;
  // Set whatever the result below, so the next look comes more than 913 s later unless the mark is
  // set anew.
  tx.last_own_report_s = now + 900;
  const double heard = env.st.decode.last_heard_self_s;
  // Only a notice is shown; nothing is sent again.
  if (std::fabs(now - heard) > 23 && !set.meteor_scatter) {
    OperatorScreen& s = env.screen;
    const double h = s.RowHeight();
    const int r = s.Rows();
    s.FilledBox(0, h * (r - 1), 639, h * r - 1, 12);
    s.PrintAt(r, 1, " KOVA did not see a DIGIpeat of your last packet...  ");
  }
}

void SendQueuedQuery(TransmitEnv& env) {
  Settings& set = env.st.settings;
  if (!set.tnc_present || set.general_queries_queued <= 0) return;
  ChoosePacketPath(env);
  env.link.SendPacketLine(2, set.query_text);
  // One query goes out per call; the others wait, and without a TNC the count stays.
  set.general_queries_queued -= 1;
}

void ChannelLoad(TransmitEnv& env) {
  TransmitState& tx = env.st.transmit;
  const double now = env.Now();
  const double span_s = std::fabs(now - tx.load_mark_s);
  if (span_s <= 15) return;
  const double packets = env.st.loop.packets_received - tx.load_packets_at_mark;
  // The marks move even when the span is thrown away below, so the clock's jump at midnight spoils
  // one measurement only.
  tx.load_mark_s = now;
  tx.load_packets_at_mark = env.st.loop.packets_received;
  if (span_s >= 600) return;
  // One packet every two seconds counts as 100 percent: 9 packets in 20 s give 90, which still
  // gets colour 14, since 12 needs more than 90.
  tx.load_percent = std::floor(packets * 200 / span_s);
  if (tx.load_percent <= 30 || env.screen.TextMode()) return;
  OperatorScreen& s = env.screen;
  const int box = tx.load_percent > 90 ? 12 : tx.load_percent > 60 ? 14 : 10;
  const double h = s.RowHeight();
  const int r = s.Rows();
  s.FilledBox(440, h * (r - 1), 639, h * r - 1, box);
  s.PrintAt(
      r, 56,
      common::PadRight(" Channel Load is at" + common::FormatNumber(tx.load_percent) + "%   ", 24));
}

void MeteorScatterSlot(TransmitEnv& env) {
  const Settings& set = env.st.settings;
  TransmitState& tx = env.st.transmit;
  if (!set.transmit_enabled || !set.meteor_scatter) return;
  const int seconds = static_cast<int>(std::fmod(std::floor(env.Now()), 60));
  // Second 37 gives 37 / 15 + 1 = slot 3 of the minute's four.
  const int slot = seconds / 15 + 1;
  // A typed duty cycle outside 0-100 % would ask for no bursts or for millions of lines.
  const double duty = std::clamp(tx.mscatter_duty_percent, 0.0, 100.0);
  // Duty 100 gives 0.99, so the draw below always rounds down to 0 and sends; duty 50 gives 1.96,
  // about every second time. The cap of 3 keeps about one in three even at duty 0.
  const double spread = std::min(3.0, 100 / (duty + 1));
  if (slot != static_cast<int>(tx.mscatter_sector)) return;
  if (std::floor(env.random.Uniform() * spread) != 0) return;

  OperatorScreen& s = env.screen;
  const double h = s.RowHeight();
  s.BoxOutline(424, h, 622, 2 * h, 14);
  s.PrintAt(2, 54, " TRANSMITTING MSCATTER");
  s.Alert(1);
  std::string text;
  const MessageState& m = env.st.messages;
  if (m.outgoing_count == 1) {
    std::string_view body = MidFrom(m.outgoing[1].text, 14);
    // The message number goes, from the last brace on; an earlier brace stays in the text.
    const size_t brace = body.rfind('{');
    if (brace != std::string_view::npos) body = body.substr(0, brace);
    text = std::string(TrimRight(body));
  } else {
    text = "]";
    text += env.st.tables.plist[0].At(44);
    text += "[";
    text += TrimRight(env.st.tables.latest[0].From(26));
  }
  // This gives 8 lines at duty 0, 14 at 50 and 20 at 100.
  const int times = static_cast<int>(std::floor(8 + duty / 8));
  for (int i = 0; i < times; ++i) env.link.Write(text + "\r");
}

std::string CountdownValue(double seconds_to_go) {
  const double n = std::floor(seconds_to_go);
  if (n < 60) {
    // An overdue time shows as plain digits, -5 as 5, and is capped at 99, so the result never
    // exceeds two characters.
    const double digits = std::min(99.0, std::fabs(n));
    return std::to_string(static_cast<int>(digits));
  }
  if (n < 600) return std::to_string(static_cast<int>(n / 60)) + "m";
  return ">9";
}

std::string CountdownFields(TransmitEnv& env) {
  const TransmitState& tx = env.st.transmit;
  const double now = env.Now();
  std::string text = "B" + CountdownValue(tx.status_due_s - now);
  text += " P" + CountdownValue(tx.position_due_s - now);
  text += tx.objects_present ? " O" + CountdownValue(tx.object_earliest_due_s - now) : "    ";
  text += MessagesWaiting(env.st.messages)
              ? " M" + CountdownValue(env.st.messages.message_timer_s - now)
              : "    ";
  return text;
}

void DrawCountdown(TransmitEnv& env) {
  OperatorScreen& s = env.screen;
  const Settings& set = env.st.settings;
  if (s.TextMode() || !set.tnc_present) return;
  const bool on = set.transmit_enabled;
  // The 15 blanks wipe the former countdown, whose longest form "B99 P99 O99 M99" fills exactly
  // columns 66-80.
  s.PrintAt(1, 60, std::string(on ? " ToGo:" : " OFF! ") + std::string(15, ' '));
  s.PrintAt(1, 66, CountdownFields(env));
  s.BoxOutline(404, 0, 639, s.RowHeight(), on ? 12 : 13);
}

}  // namespace station
