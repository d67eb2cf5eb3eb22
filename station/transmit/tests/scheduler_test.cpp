/*
 * Moves the fake clock by hand, runs the transmit schedule and compares the times and texts of the
 * packets the fake link recorded. StartTransmitSchedule sets the first due times; after that each
 * TransmitCheck pass sends what is due and works out the next interval. Later tests call the
 * operator's transmit command, the countdown display, the digipeat watch and the special modes
 * directly. Expected times follow from the half-second passes and the interval rules, so a change
 * to either moves them.
 */
#include "station/transmit/scheduler.h"

#include <gtest/gtest.h>

#include "station/messages/outgoing.h"
#include "station/transmit/report_texts.h"
#include "station/transmit/tests/rig.h"

namespace station {
namespace {

using testing::SentLine;
using testing::TransmitRig;

// Runs TransmitCheck every half second for `seconds`.
void RunPasses(TransmitRig& rig, double seconds) {
  // The end is fixed before the first pass because a pass may itself move the clock, as an object
  // report does by its 0.4 s wait. The number of passes can therefore be less than two a second.
  const double end = rig.clock.t + seconds;
  while (rig.clock.t < end) {
    // The clock moves before the check, so something already due goes out 0.5 s after the start
    // and not at 0.
    rig.clock.t += 0.5;
    TransmitCheck(rig.env);
  }
}

// Offsets from `t0` of the packets whose text starts with `prefix`.
std::vector<double> TimesOf(const TransmitRig& rig, const std::string& prefix, double t0) {
  std::vector<double> times;
  for (const SentLine& s : rig.Packets()) {
    // Searching backwards from position 0 can match only at the start of the text, which makes
    // this a prefix test.
    if (s.text.rfind(prefix, 0) == 0) times.push_back(s.t - t0);
  }
  return times;
}

TEST(Schedule, FreshStationDecays) {
  TransmitRig rig;
  const double t0 = rig.clock.t;
  StartTransmitSchedule(rig.env);
  // Each interval is twice the one before plus 2: 8, 18, 38, 78, 158, 318, 638 for the position,
  // which add up from 2 to 1258. The status interval grows from 120 to 242 before it is first
  // used, hence 8, 250 and 736; the next report, at 1710, lies beyond the run.
  RunPasses(rig, 1300);
  // Position: first after 2 s; the first report is new, so 8 s, then 18, 38, 78, ...
  EXPECT_EQ(TimesOf(rig, "@221000/3850", t0),
            (std::vector<double>{2, 10, 28, 66, 144, 302, 620, 1258}));
  // Status: after 8 s, then from the start interval of 120 s: 242, 486 ...
  EXPECT_EQ(TimesOf(rig, "@221000/KOVA", t0), (std::vector<double>{8, 250, 736}));
  EXPECT_EQ(rig.link.refreshes, 3);
}

TEST(Schedule, IntervalsReachTheirCaps) {
  TransmitRig rig;
  Settings& set = rig.st.settings;
  StartTransmitSchedule(rig.env);
  // Long enough for both to be cut off: the position would go from 638 to 1278 and is held at
  // 1200, and the status would go from 1950 to 3902 and is held at 2400.
  RunPasses(rig, 12000);
  EXPECT_EQ(set.position_interval_s, 1200);
  EXPECT_EQ(set.status_interval_s, 2400);
}

TEST(Schedule, RestartedStatusGoesOutAt8_18_38) {
  TransmitRig rig;
  StartTransmitSchedule(rig.env);
  RunPasses(rig, 300);
  rig.link.sent.clear();
  const double t0 = rig.clock.t;
  // The status becomes due at once with an interval of 8, which grows to 18 before the next due
  // time is set. The gaps are therefore 18, 38 and 78, starting from the first pass at 0.5.
  RestartStatus(rig.env);
  RunPasses(rig, 150);
  EXPECT_EQ(TimesOf(rig, "@221000/KOVA", t0), (std::vector<double>{0.5, 18.5, 56.5, 134.5}));
}

TEST(Schedule, ChangedPositionRestartsTheDecayAndQueuesTheBeaconText) {
  TransmitRig rig;
  StartTransmitSchedule(rig.env);
  // The last report in this run goes out at 620 s and leaves an interval of 638, so the next would
  // not be due before 1258 s.
  RunPasses(rig, 700);
  EXPECT_EQ(rig.st.settings.position_interval_s, 638);
  // Emptied so that the command found at the end must have been queued after the position changed.
  rig.st.ports.pending_tnc_command.clear();
  rig.st.tables.plist[0].Put(26, "3851.00N/07700.00W-090/010");
  rig.st.transmit.position_due_s = rig.clock.t;  // the position source makes it due
  rig.link.sent.clear();
  const double t0 = rig.clock.t;
  RunPasses(rig, 30);
  // A changed report text sets the interval to 8 and uses it as it is, so the gaps are 8 and 18.
  // The restarted status, by contrast, has 18 as its first gap.
  EXPECT_EQ(TimesOf(rig, "@221000/3851", t0), (std::vector<double>{0.5, 8.5, 26.5}));
  EXPECT_EQ(rig.st.ports.pending_tnc_command, "BT /221000/3851.00N/07700.00W-090/010Home QTH");
}

TEST(Schedule, UnknownPositionIsNotSentButAdvances) {
  TransmitRig rig;
  // All zeros stands for a position not yet known. Its due times at 2 and 10 s pass without a
  // packet, yet the interval still goes to 8 and then 18.
  rig.st.tables.plist[0].Put(26, "0000.00N/00000.00W");
  StartTransmitSchedule(rig.env);
  RunPasses(rig, 20);
  EXPECT_TRUE(TimesOf(rig, "@", 0).size() == 1);  // the status only
  EXPECT_EQ(rig.st.settings.position_interval_s, 18);
}

TEST(Schedule, GpsKeepsTheDevicePeriodWhileMoving) {
  TransmitRig rig;
  rig.st.settings.gps_on_second_port = true;
  rig.st.settings.gps_transmit_period_s = 180;
  StartTransmitSchedule(rig.env);
  RunPasses(rig, 3);
  // The first report counts as new, which would otherwise set 8 s; with the GPS setting the
  // interval is its transmit period instead.
  EXPECT_EQ(rig.st.settings.position_interval_s, 180);
}

TEST(Schedule, SlaveSendsNoStatusOrPositionButKeepsRescheduling) {
  TransmitRig rig;
  rig.st.settings.lan_mode = -1;
  StartTransmitSchedule(rig.env);
  RunPasses(rig, 300);
  EXPECT_TRUE(rig.Packets().empty());
  // Nothing was sent, but the due times at 8 and 250 s were still handled: 120 became 242 and then
  // 486.
  EXPECT_EQ(rig.st.settings.status_interval_s, 486);
}

TEST(Schedule, SpaceFormatSendsTheShortStatus) {
  TransmitRig rig;
  rig.st.settings.space_format = true;
  StartTransmitSchedule(rig.env);
  RunPasses(rig, 9);
  // The "-" between the brackets is the own symbol from the position record. Nine seconds are
  // enough for the one status due at 8 s.
  EXPECT_EQ(TimesOf(rig, "]-[KOVA 7.7e on line.", rig.clock.t - 9).size(), 1u);
  EXPECT_EQ(rig.link.refreshes, 0);
}

TEST(Schedule, ObjectsDecayOnlyWhenSent) {
  TransmitRig rig;
  Tables& t = rig.st.tables;
  t.p_count = 2;
  // The "@" in column 18 marks a station heard and the "+" of the next entry an own object; only
  // the latter is sent by this schedule.
  t.plist[1].Assign("W1ABC     221000 @221000/3850.00N/07701.00W>");
  t.plist[2].Assign("FIRE      221000 +221000/3851.00N/07701.00W:Brush fire");
  // A timer of 0 is already past, so the object goes out on the first pass.
  t.object_timers[2] = 0;
  t.object_intervals[2] = 8;
  StartTransmitSchedule(rig.env);
  const double t0 = rig.clock.t;
  RunPasses(rig, 80);
  // Intervals 14, 23, 36.5 from each report, which waits 0.4 s after its pass.
  const std::vector<double> times = TimesOf(rig, "FIRE     *", t0);
  // Object intervals grow by half plus 2: 8, 14, 23, 36.5, 56.75. The first pass at 0.5 plus the
  // wait gives 0.9; the next is due at 14.9 and goes out at 15.3. Sums with 0.4 are not exact in
  // binary, hence the tolerance.
  const std::vector<double> expected = {0.9, 15.3, 38.7, 75.6};
  ASSERT_EQ(times.size(), expected.size());
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 1e-6) << i;
  EXPECT_EQ(t.object_intervals[2], 56.75);
  EXPECT_EQ(t.plist[2].Mid(11, 7), "221000 ");
  EXPECT_TRUE(rig.st.transmit.objects_present);
  EXPECT_NEAR(rig.st.transmit.object_earliest_due_s, t0 + 75.6 + 56.75, 1e-6);

  rig.st.settings.uplinks = false;
  rig.link.sent.clear();
  // The object falls due within these 100 s, since its interval is 56.75. With uplinks off it is
  // not sent, and the mark that own objects exist is cleared.
  RunPasses(rig, 100);
  EXPECT_TRUE(TimesOf(rig, "FIRE", t0).empty());
  EXPECT_FALSE(rig.st.transmit.objects_present);
}

TEST(Schedule, AnsweredQueryBringsTheReportsForward) {
  TransmitRig rig;
  Tables& t = rig.st.tables;
  t.p_count = 3;
  t.plist[1].Assign("W1ABC     221000 @221000/3850.00N/07701.00W>");
  t.plist[2].Assign("FIRE      221000 +221000/3851.00N/07701.00W:Brush fire");
  t.plist[3].Assign("TENT      221000 +221000/3852.00N/07701.00W;Aid");
  MessageState& m = rig.st.messages;
  m.outgoing_count = 2;
  StartTransmitSchedule(rig.env);
  const double now = rig.clock.t;
  t.object_timers[2] = now + 500;  // later than the answer: comes forward
  t.object_timers[3] = now + 20;   // sooner already: stays
  t.object_timers[1] = now + 500;  // not an own object: stays
  m.outgoing[1].next_s = now + 10;
  m.outgoing[2].next_s = now + 900;
  // The reports are spread out so that they do not go out together: position at 30 s, status at
  // 38, the object at 44 and the message at 50. Position and status are set outright, even though
  // the start had them due at 2 and 8 s; an object or message is moved only if it was due later.
  BringReportsForward(rig.env, 34, 2);
  EXPECT_EQ(rig.st.transmit.position_due_s, now + 30);
  EXPECT_EQ(rig.st.transmit.status_due_s, now + 38);
  EXPECT_EQ(t.object_timers[2], now + 42 + 2);
  EXPECT_EQ(t.object_timers[3], now + 20);
  EXPECT_EQ(t.object_timers[1], now + 500);
  EXPECT_EQ(m.outgoing[1].next_s, now + 10);
  EXPECT_EQ(m.outgoing[2].next_s, now + 42 + 2 * 2 * 2);
}

TEST(Schedule, MidnightMakesEverythingDueOneIntervalLater) {
  TransmitRig rig;
  Tables& t = rig.st.tables;
  t.p_count = 1;
  t.plist[1].Assign("FIRE      221000 +221000/3851.00N/07701.00W:");
  t.object_timers[1] = 86000;
  t.object_intervals[1] = 56.75;
  rig.st.messages.outgoing_count = 1;
  rig.st.messages.outgoing[1] = {"To W1ABC    :x{1", 86390, 36.5};
  rig.clock.t = 86399;
  StartTransmitSchedule(rig.env);
  rig.st.settings.status_interval_s = 318;
  rig.st.settings.position_interval_s = 78;
  // The clock is now behind the previous pass, which is how a new day is noticed. Due times left
  // from yesterday, such as 86000, would otherwise hold a report back for almost a whole day. Each
  // becomes its own interval counted from midnight, not from the present 2 s.
  rig.clock.t = 2;
  rig.st.settings.transmit_enabled = false;  // look at the reset alone
  TransmitCheck(rig.env);
  EXPECT_EQ(rig.st.transmit.status_due_s, 318);
  EXPECT_EQ(rig.st.transmit.position_due_s, 78);
  EXPECT_EQ(t.object_timers[1], 56.75);
  EXPECT_EQ(rig.st.messages.outgoing[1].next_s, 36.5);
}

TEST(TransmitCommand, RefusesASecondXWithin8Seconds) {
  TransmitRig rig;
  StartTransmitSchedule(rig.env);
  rig.screen.keys = {""};
  TransmitCommand(rig.env);  // an empty answer still starts the window
  // 3.2 s of the 8 have gone, and the remaining 4.8 are shown as 5.
  rig.clock.t += 3.2;
  rig.screen.keys = {"S"};
  TransmitCommand(rig.env);
  EXPECT_EQ(rig.screen.warnings.back(),
            " XMT aborted.  You are transmitting too rapidly.  (Wait 5 secs)...");
  EXPECT_TRUE(rig.Packets().empty());
  // Only 6 s have passed since the refused press, so the command goes through only because a
  // refusal does not start the 8 s again.
  rig.clock.t += 6;  // 9.2 s after the first press
  rig.screen.keys = {"S"};
  TransmitCommand(rig.env);
  EXPECT_EQ(rig.screen.warnings.back(), " Transmitting...");
  EXPECT_EQ(rig.screen.menus[0],
            "XMT WHICH:  All,  Bulletin,  Messages,  Posit,  Status,  Objects");
}

TEST(TransmitCommand, ForcedReportsKeepTheSchedule) {
  TransmitRig rig;
  StartTransmitSchedule(rig.env);
  rig.st.settings.transmit_enabled = false;
  const double status_due = rig.st.transmit.status_due_s;
  const double position_due = rig.st.transmit.position_due_s;
  rig.screen.keys = {"P"};
  TransmitCommand(rig.env);
  // Beyond the 8 s window. The clock is now also past both due times, so the check at the end has
  // something due and is held back only by the transmit switch.
  rig.clock.t += 10;
  rig.screen.keys = {"S"};
  TransmitCommand(rig.env);
  ASSERT_EQ(rig.Packets().size(), 2u);
  EXPECT_EQ(rig.st.transmit.status_due_s, status_due);
  EXPECT_EQ(rig.st.transmit.position_due_s, position_due);
  EXPECT_EQ(rig.st.settings.status_interval_s, 120);
  EXPECT_EQ(rig.st.settings.position_interval_s, 30);
  // The next periodic pass is not forced: with transmitting off nothing goes out.
  TransmitCheck(rig.env);
  EXPECT_EQ(rig.Packets().size(), 2u);
}

TEST(TransmitCommand, MessagesGoOutAtOnceWithoutRescheduling) {
  TransmitRig rig;
  rig.st.messages.outgoing_count = 1;
  // The day has 86400 s, so a due time of 90000 cannot be reached and only the command can send
  // this message. The packet leaves out the "To " of the stored text.
  rig.st.messages.outgoing[1] = {"To W1ABC    :later on{1", 90000, 56.75};
  rig.screen.keys = {"M"};
  TransmitCommand(rig.env);
  EXPECT_EQ(rig.link.Packets(), std::vector<std::string>{"W1ABC    :later on{1"});
  EXPECT_EQ(rig.st.messages.outgoing[1].interval_s, 56.75);
  EXPECT_FALSE(rig.st.messages.xmt_forced);
}

TEST(Countdown, ValueFormats) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Below a minute the seconds are cut to whole numbers, below ten minutes the minutes are shown,
  // and from 600 on ">9". Overdue times lose their sign: -3.5 shows 4, and -250 is held at 99 so
  // that the field stays two characters wide.
  const Case cases[] = {{0, "0"},    {7.9, "7"},   {59.5, "59"}, {60, "1m"},  {599, "9m"},
                        {600, ">9"}, {5000, ">9"}, {-3.5, "4"},  {-250, "99"}};
  for (const Case& c : cases) EXPECT_EQ(CountdownValue(c.seconds), c.text) << c.seconds;
}

TEST(Countdown, FieldsShowObjectsAndMessagesOnlyWhenThere) {
  TransmitRig rig;
  StartTransmitSchedule(rig.env);
  // Blanks take the place of the two absent fields, so the line is 13 characters long in both
  // cases and overwrites what stood there before.
  EXPECT_EQ(CountdownFields(rig.env), "B8 P2        ");
  rig.st.transmit.objects_present = true;
  rig.st.transmit.object_earliest_due_s = rig.clock.t + 75;
  rig.st.messages.outgoing_count = 1;
  rig.st.messages.outgoing[1].text = "To W1ABC    :x{1";
  rig.st.messages.message_timer_s = rig.clock.t + 700;
  EXPECT_EQ(CountdownFields(rig.env), "B8 P2 O1m M>9");
}

TEST(DigipeatWatch, WarnsOncePerQuarterHour) {
  TransmitRig rig;
  rig.st.transmit.last_own_report_s = rig.clock.t;
  int warnings = 0;
  for (int pass = 0; pass < 200; ++pass) {  // 15 minutes of passes every 5 s
    rig.clock.t += 5;
    // The row is emptied before each pass; a warning left on the screen would be counted again.
    rig.screen.rows.erase(25);
    DigipeatWatch(rig.env);
    if (rig.screen.Row(25).find("did not see a DIGIpeat") != std::string::npos) ++warnings;
  }
  // The 200 passes cover 1000 s, which leaves room for a second warning after the suppression but
  // not for a third.
  EXPECT_EQ(warnings, 2);  // at 15 s, then once the 900 s suppression has passed
  rig.st.decode.last_heard_self_s = rig.clock.t;
  rig.st.transmit.last_own_report_s = rig.clock.t - 20;
  rig.screen.rows.clear();
  DigipeatWatch(rig.env);  // heard digipeated a moment ago: no warning
  EXPECT_EQ(rig.screen.Row(25), "");
}

TEST(Modes, SpaceSuccessAutospaceAndNetMinimize) {
  TransmitRig rig;
  OwnPacketHeardBack(rig.env);
  EXPECT_TRUE(rig.st.transmit.space_success);
  EXPECT_EQ(rig.st.settings.status_interval_s, 1200);
  EXPECT_EQ(rig.st.transmit.position_due_s, rig.clock.t + 1200);
  EXPECT_EQ(rig.screen.alerts, std::vector<int>{10});
  // 601 s after the own packet came back, the pass takes the success mark away again.
  rig.clock.t += 601;
  AutospacePass(rig.env);
  EXPECT_FALSE(rig.st.transmit.space_success);

  rig.st.settings.autospace = true;
  rig.st.decode.space_heard_s = rig.clock.t - 3;
  rig.random.value = 0.5;
  AutospacePass(rig.env);
  EXPECT_EQ(rig.st.settings.status_interval_s, 4);
  EXPECT_EQ(rig.st.transmit.status_due_s, rig.clock.t + 7.5);
  // Clearing the mark makes one packet heard through space trigger one answer and not another on
  // each later pass.
  EXPECT_EQ(rig.st.decode.space_heard_s, 0);

  rig.st.settings.transmit_enabled = false;
  rig.st.decode.silence_s = rig.clock.t;
  rig.st.loop.current_index = 12;
  // With current_index at 12, a silence of exactly 412 s is not yet enough; one second more
  // switches transmitting on and clears the mark.
  rig.clock.t += 412;
  NetMinimizeRelease(rig.env);
  EXPECT_FALSE(rig.st.settings.transmit_enabled);
  rig.clock.t += 1;
  NetMinimizeRelease(rig.env);
  EXPECT_TRUE(rig.st.settings.transmit_enabled);
  EXPECT_EQ(rig.st.decode.silence_s, 0);
}

TEST(PosRate, QuestionsSetPeriodsWithTheirFloors) {
  TransmitRig rig;
  Settings& set = rig.st.settings;
  set.weather_station_type = -1;
  // Both answers are below their floors and are raised, 2 to 5 and 4 to 10. The position is also
  // made due at once.
  rig.screen.answers = {"2", "4"};
  PosRateQuestions(rig.env);
  EXPECT_EQ(rig.screen.prompts[0],
            "Enter desired GPS/LORAN/WX/DF screen refresh period in secs ( 30) ");
  EXPECT_EQ(rig.screen.prompts[1],
            "Enter transmit period for your GPS/WX/DF packet in secs ( 540) ");
  EXPECT_EQ(set.poll_period_s, 5);
  EXPECT_EQ(set.gps_transmit_period_s, 10);
  EXPECT_EQ(set.position_interval_s, 5);
  EXPECT_EQ(rig.st.transmit.position_due_s, rig.clock.t);

  rig.screen.prompts.clear();
  set.single_port_mode = true;  // single-port without switching: no refresh question
  // The one question left is the transmit period, and an empty answer keeps the interval as it
  // was.
  rig.screen.answers = {""};
  PosRateQuestions(rig.env);
  EXPECT_EQ(rig.screen.prompts.size(), 1u);
  EXPECT_EQ(set.position_interval_s, 5);
}

TEST(Queries, QueuedQueriesGoOutOneAPass) {
  TransmitRig rig;
  rig.st.settings.general_queries_queued = 2;
  SendQueuedQuery(rig.env);
  SendQueuedQuery(rig.env);
  // The queue held two, so the third call finds it empty and sends nothing.
  SendQueuedQuery(rig.env);
  EXPECT_EQ(rig.link.Packets(), (std::vector<std::string>{"?KOVA?", "?KOVA?"}));
  // A query the operator built (OPERATIONS Query) is the one that goes out.
  rig.st.settings.query_text = "?KOVA?  39.0, -77.0,  25";
  rig.st.settings.general_queries_queued = 1;
  SendQueuedQuery(rig.env);
  EXPECT_EQ(rig.link.Packets().back(), "?KOVA?  39.0, -77.0,  25");
}

TEST(ChannelLoad, ShownAboveThirtyPercent) {
  TransmitRig rig;
  StartTransmitSchedule(rig.env);
  rig.clock.t += 20;
  rig.st.loop.packets_received = 4;  // 4 x 200 / 20 = 40 %
  ChannelLoad(rig.env);
  EXPECT_EQ(rig.screen.Row(25), std::string(55, ' ') + " Channel Load is at 40%");
  rig.screen.rows.clear();
  rig.clock.t += 20;
  // The count runs on and is not reset, so only 5 - 4 = 1 packet belongs to these 20 s: 1 x 200 /
  // 20 = 10 %.
  rig.st.loop.packets_received = 5;  // 10 %
  ChannelLoad(rig.env);
  EXPECT_EQ(rig.screen.Row(25), "");
}

TEST(MeteorScatter, SendsInItsSectorSlot) {
  TransmitRig rig;
  Settings& set = rig.st.settings;
  set.meteor_scatter = true;
  rig.st.transmit.mscatter_sector = 2;
  rig.st.transmit.mscatter_duty_percent = 100;
  rig.random.value = 0.2;   // spread 1: always in the slot
  rig.clock.t = 36000 + 5;  // slot 1
  MeteorScatterSlot(rig.env);
  EXPECT_TRUE(rig.link.sent.empty());
  rig.clock.t = 36000 + 20;  // slot 2
  MeteorScatterSlot(rig.env);
  // One slot sends the status 20 times in a row, and a waiting message 8 times in its place.
  ASSERT_EQ(rig.link.sent.size(), 20u);
  EXPECT_EQ(rig.link.sent[0].text, "]-[KOVA 7.7e on line.\r");
  rig.link.sent.clear();
  rig.st.messages.outgoing_count = 1;
  rig.st.messages.outgoing[1].text = "To W1ABC    :CQ meteor  {4";
  rig.st.transmit.mscatter_duty_percent = 0;
  rig.random.value = 0.2;  // spread 3: 0.6 -> whole part 0, sends
  MeteorScatterSlot(rig.env);
  ASSERT_EQ(rig.link.sent.size(), 8u);
  // The addressee, the message number after "{" and the blanks before it are left out, so only the
  // bare text is repeated.
  EXPECT_EQ(rig.link.sent[0].text, "CQ meteor\r");
}

}  // namespace
}  // namespace station
