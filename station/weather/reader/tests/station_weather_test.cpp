/*
 * Drives the station's weather part over fake hardware: bytes are queued on a fake second port or
 * a simulated Davis station, one step is run, and the work record, own entry, status row, report
 * time and cursor calls are checked. WeatherRig serves the poll, alarm and key N tests. DecodeRig
 * adds a decoder context over the same state for received reports, and the last test runs a whole
 * decoder with the weather part plugged in.
 */
#include "station/weather/reader/station_weather.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "station/core/links/testing/quiet_cursor.h"
#include "station/core/screen/testing/fake_platform.h"
#include "station/decode/decode_context.h"
#include "station/decode/station_decoder.h"
#include "station/ports/devices/sim_weather_station.h"
#include "station/state/station_state.h"
#include "station/state/station_views.h"

namespace station {
namespace {

// The second port can be swapped by setting the pointer, which is how the Davis test puts its
// simulated station in place of the fake port.
class OnePort : public PortLink {
 public:
  platform::SerialPort* port = nullptr;
  platform::SerialPort* TncPort() override { return nullptr; }
  platform::SerialPort* SecondPort() override { return port; }
  void OpenPortsAndInitTnc() override {}
  bool RestoreTnc() override { return true; }
  void HspChecks() override {}
};

// The cursor's calls, in order ("show 3", "centre 2").
class CursorCalls : public testing::QuietCursor {
 public:
  std::vector<std::string> calls;
  void ShowStation(int index) override { calls.push_back("show " + std::to_string(index)); }
  void CentreOnStation(int index) override { calls.push_back("centre " + std::to_string(index)); }
};

// The order of the members matters: the screen and the weather part are built from the platform,
// state, ports and cursor declared above them.
struct WeatherRig {
  testing::FakePlatform platform;
  StationState state;
  Screen screen{platform, ScreenEnvOf(state)};
  testing::FakeSerialPort port;  // the second port: what a test queued
  OnePort ports;
  CursorCalls cursor;
  StationWeather weather{WeatherEnvOf(state), screen, ports, *platform.clock, cursor};

  // The own comment runs to column 80 on purpose, longer than an Ultimeter text, so a tail left
  // behind by a poll would show up in a comparison of columns 44-80.
  WeatherRig() {
    ports.port = &port;
    state.settings.weather_station_type = wx_type::kUltimeter;
    state.tables.plist[0].Assign(
        "N0CALL   >010000 @010000z3855.12N/07702.34W_a long comment running to column 80....");
    state.loop.work_record = state.tables.plist[0];
    state.transmit.stamps.day_hour_minute = "211000";
  }
  std::string StatusRow() { return platform.text->RowText(screen.Rows() - 1); }
};

TEST(StationWeather, UltimeterPollFillsTheOwnRecordFromTheLastWholeLine) {
  WeatherRig rig;
  // Two whole lines and the start of a third, 39 bytes in all, are more than the reader leaves
  // waiting, so it reads past the first line. The second one must win.
  rig.port.incoming = "\n#4007800000000\r\n#4647800000000\r\n#40078";
  // Far enough ahead to be moved. Together with the next test, which uses 10 seconds, this relies
  // on the default position rate lying between 10 and 600 seconds.
  rig.state.transmit.position_due_s = rig.platform.clock->SecondsSinceMidnight() + 600;
  rig.weather.ReadWeather();
  const common::Record80& own = rig.state.loop.work_record;
  // The text has 29 characters, and 8 blanks fill the field up to column 80.
  EXPECT_EQ(own.Mid(44, 37), "_090/025/T064/R...p...g062UII        ");
  EXPECT_EQ(own.Mid(11, 6), "211000");
  EXPECT_EQ(own.Mid(19, 6), "211000");
  // The stored own entry loses the tail of its older, longer comment.
  EXPECT_EQ(rig.state.tables.plist[0].Mid(44, 37), own.Mid(44, 37));
  // A changed reading brings the own report forward.
  EXPECT_EQ(rig.state.transmit.position_due_s, rig.platform.clock->SecondsSinceMidnight());
  // Stands in for the station update, which the main loop runs between the poll and the follow-up.
  rig.state.tables.plist[0] = own;
  rig.weather.WeatherFollowUp();
  EXPECT_NE(rig.StatusRow().find("N0CALL   090:025 MPH"), std::string::npos) << rig.StatusRow();
}

// The reading is the same as in the test above, so the nearness of the due time alone makes the
// difference.
TEST(StationWeather, OwnReportNotMovedWhenDueWithinThePositionRate) {
  WeatherRig rig;
  rig.port.incoming = "\n#4647800000000\r";
  const double due = rig.platform.clock->SecondsSinceMidnight() + 10;
  rig.state.transmit.position_due_s = due;
  rig.weather.ReadWeather();
  EXPECT_EQ(rig.state.transmit.position_due_s, due);
}

TEST(StationWeather, RecordOfAnotherLengthIsShownPrintableAndNotTaken) {
  WeatherRig rig;
  const common::Record80 before = rig.state.loop.work_record;
  // Six bytes, a length the decoder does not take. The line feed and the two bytes after "bad"
  // appear as dots on the status row, which gives ".bad..".
  rig.port.incoming = std::string("\nbad\x01\xfe", 6) + "\r";
  rig.weather.ReadWeather();
  EXPECT_EQ(rig.state.loop.work_record, before);
  EXPECT_NE(rig.StatusRow().find(".bad.."), std::string::npos) << rig.StatusRow();
}

TEST(StationWeather, DavisIsPolledWithLoop) {
  WeatherRig rig;
  rig.state.settings.weather_station_type = wx_type::kDavisBarometer;
  // The simulated station runs on the rig's clock, so its answer can arrive while the reader waits
  // on that same clock.
  tncsim::SimWeatherPort davis(
      "COM2:", *rig.platform.clock, {"WX", true, 2},
      tncsim::ParseWeatherRecords(
          "\\xC8\\x02\\xD0\\x02\\x0A\\xB4\\x00\\xE1\\x74\\x28\\x2D\\x00\\x00\\x12\\x34\n"));
  rig.ports.port = &davis;
  rig.weather.ReadWeather();
  // This text fills all 37 columns exactly, so there are no blanks at its end as there are for the
  // Ultimeter.
  EXPECT_EQ(rig.state.loop.work_record.Mid(44, 37).substr(0, 37),
            "_180/004/T072/R...p...b0129h45g010Dvs");
  EXPECT_EQ(davis.Written(), "LOOP\xff\xff\r");
}

TEST(StationWeather, SilentDavisGivesUpAtOnce) {
  WeatherRig rig;
  rig.state.settings.weather_station_type = wx_type::kDavis;
  const common::Record80 before = rig.state.loop.work_record;
  const double start = rig.platform.clock->SecondsSinceMidnight();
  rig.port.incoming = "noise without a start byte";
  rig.weather.ReadWeather();
  EXPECT_EQ(rig.state.loop.work_record, before);
  // The reader waits 1 second for an answer and at most 0.5 more for the rest of a record, which
  // keeps a poll under this limit.
  EXPECT_LE(rig.platform.clock->SecondsSinceMidnight() - start, 2.0);
  // A record that begins but never ends is dropped too.
  rig.port.incoming = std::string("\x06\x01\xC8\x02", 4);
  rig.weather.ReadWeather();
  EXPECT_EQ(rig.state.loop.work_record, before);
}

// The context comes last because it is built from the clock, screen and links above it. Its work
// record is the decoder's, state.decode.work_record, and not the main loop's that a poll fills.
struct DecodeRig : WeatherRig {
  DecodeClock clock;
  NoDecodeScreen decode_screen;
  DecodeCollaborators links;
  DecodeContext ctx{state.tables, state.decode,  state.settings, state.screen,
                    clock,        decode_screen, links};
};

TEST(StationWeather, RelayedRecordBecomesTheSendersWeatherStation) {
  DecodeRig rig;
  rig.clock.received_time = "211005";
  rig.clock.time_stamp = "211005z";
  PacketHeader h;
  h.sender = "KB3WX    ";
  // Noted before the call, since a relayed record must leave the own station's smoothed wind
  // alone.
  const double own_wind = rig.weather.DecodeState().smoothed_wind_mph;
  rig.weather.Relayed(rig.ctx, h, ":#4647800000012");
  const int index = rig.state.tables.current_plist;
  // Entry 0 is the own station, so the sender needs a higher index. The assertion ends the test
  // before a bad index could be used as a subscript.
  ASSERT_GT(index, 0);
  EXPECT_EQ(rig.state.tables.plist[static_cast<std::size_t>(index)].At(44), '_');
  const common::Record80& work = rig.state.decode.work_record;
  EXPECT_EQ(work.Mid(1, 25), "KB3WX     211005 @211005z");
  // The wind is 062 here, where the same leading digits polled from the own station gave 025 with
  // a gust of 062.
  EXPECT_EQ(work.Mid(44, 26), "_090/062/T064#0018p...UIIr");
  EXPECT_TRUE(rig.state.decode.store_request);
  EXPECT_EQ(rig.weather.DecodeState().smoothed_wind_mph, own_wind);
}

// A report of the chosen weather station puts its new weather on the status line; another
// station's report does not.
TEST(StationWeather, TheChosenWeatherStationsReportIsShownAgain) {
  DecodeRig rig;
  rig.state.tables.kept.weather_display_station = 2;
  rig.state.decode.work_record.Assign("KB3WX     211005 @211005z3930.00N/07615.00W_270/005/T075");
  // The record is the same for both calls and the index alone differs, so the first call proves
  // that the comparison with the chosen station decides.
  rig.weather.WeatherStationUpdated(rig.ctx, 3);
  EXPECT_EQ(rig.StatusRow().find("KB3WX"), std::string::npos);
  rig.weather.WeatherStationUpdated(rig.ctx, 2);
  EXPECT_NE(rig.StatusRow().find("KB3WX"), std::string::npos) << rig.StatusRow();
}

TEST(StationWeather, AlarmOfTheReportGiven) {
  DecodeRig rig;
  // The reports below lie about six miles from this centre, so the range does not hold the alarm
  // back and the wind alone decides: 105 raises it, 10 does not.
  rig.state.maps.view.centre_latitude = 39;
  rig.state.maps.view.centre_longitude = 77;
  // Sixteen blanks and the colon put the "@" in column 18 and the weather symbol in column 44,
  // where a station record has them.
  const std::string lead(16, ' ');
  EXPECT_TRUE(rig.weather.AlarmRaised(rig.ctx, lead + ":@211005z3855.12N/07702.34W_270/105/T075"));
  EXPECT_FALSE(rig.weather.AlarmRaised(rig.ctx, lead + ":@211005z3855.12N/07702.34W_270/010/T075"));
  // The own (current) station's weather plays no part.
  rig.state.tables.plist[0].Put(44, "_270/120/T120");
  rig.state.tables.current_plist = 0;
  EXPECT_FALSE(rig.weather.AlarmRaised(rig.ctx, lead + ":@211005z3855.12N/07702.34W_270/010/T075"));
  // A report with neither position nor weather raises nothing.
  EXPECT_FALSE(rig.weather.AlarmRaised(rig.ctx, lead + ":"));
}

TEST(StationWeather, AlarmSoundsEveryPassAndCentresTheMapOnce) {
  WeatherRig rig;
  rig.weather.AlarmStep();
  EXPECT_TRUE(rig.platform.fake_sound->tones.empty());
  rig.state.tables.plist[2].Assign("KB3WX     211005 @211005z3930.00N/07615.00W_270/105/T075");
  rig.state.tables.p_count = 2;
  rig.state.tables.kept.weather_alarm_station = 2;
  rig.weather.AlarmStep();
  // The number of tones in one alert is left open; the test asks for some now and for more after
  // the next pass.
  const std::size_t after_one = rig.platform.fake_sound->tones.size();
  EXPECT_GT(after_one, 0u);
  EXPECT_EQ(rig.state.tables.kept.current_station, 2);
  EXPECT_EQ(rig.cursor.calls, std::vector<std::string>{"centre 2"});
  rig.state.tables.kept.current_station = 1;  // the operator went on to another station
  rig.weather.AlarmStep();
  EXPECT_GT(rig.platform.fake_sound->tones.size(), after_one);
  EXPECT_EQ(rig.state.tables.kept.current_station, 1);
  EXPECT_EQ(rig.cursor.calls.size(), 1u) << "centred once";
  // A new alarm station is centred on again.
  rig.state.tables.kept.weather_alarm_station = -1;
  // This pass without an alarm is needed: it makes the step forget station 2, which would
  // otherwise count as already centred on.
  rig.weather.AlarmStep();
  rig.state.tables.kept.weather_alarm_station = 2;
  rig.weather.AlarmStep();
  EXPECT_EQ(rig.cursor.calls.size(), 2u);
}

// N steps through the weather stations: each is shown on the status line and in its station
// display; after the last the choice is cleared and the next N starts again at the top.
TEST(StationWeather, NextWeatherStationStepsThroughTheWeatherSymbols) {
  // Entry 1 has wind-like digits but ">" in column 44, so it is passed over; "_" and "W" are the
  // symbols that count.
  WeatherRig rig;
  Tables& t = rig.state.tables;
  t.plist[1].Assign("W3CAR     211005 @211005z3930.00N/07615.00W>090/025");
  t.plist[2].Assign("KB3WX     211005 @211005z3930.00N/07615.00W_270/005/T075");
  t.plist[3].Assign("KDCA      211005 *211005/3851.  N/07702.  WW NWS in Washington");
  t.p_count = 3;
  rig.weather.NextWeatherStation();  // the own station reports weather too
  EXPECT_EQ(t.kept.weather_display_station, 0);
  rig.weather.NextWeatherStation();
  EXPECT_EQ(t.kept.weather_display_station, 2);
  EXPECT_NE(rig.StatusRow().find("KB3WX"), std::string::npos) << rig.StatusRow();
  rig.weather.NextWeatherStation();
  EXPECT_EQ(t.kept.weather_display_station, 3);
  EXPECT_EQ(t.kept.current_station, 3);
  rig.weather.NextWeatherStation();
  EXPECT_EQ(t.kept.weather_display_station, -1);
  rig.weather.NextWeatherStation();
  EXPECT_EQ(t.kept.weather_display_station, 0);
  // Five presses give four calls, because the press that clears the choice shows no station.
  EXPECT_EQ(rig.cursor.calls, (std::vector<std::string>{"show 0", "show 2", "show 3", "show 0"}));
}

// Through the decoder: a heard weather report past the wind limit raises the weather alarm;
// one within the limits does not.
TEST(StationWeather, DecodedReportRaisesTheAlarm) {
  WeatherRig rig;
  // Puts the map centre near both reports, so that they differ in wind and not in range.
  rig.state.maps.view.centre_latitude = 39;
  rig.state.maps.view.centre_longitude = 77;
  NoDecodeScreen decode_screen;
  DecodeCollaborators parts;
  // Without this link the decoder would have no weather part to ask about the alarm.
  parts.weather = &rig.weather;
  StationDecoder decoder(rig.state.tables, rig.state.decode, rig.state.settings, rig.state.screen,
                         *rig.platform.clock, decode_screen, parts);
  DecodeResult result;
  decoder.Decode("W3CALM>KOVA,WIDE:@211005z3855.12N/07702.34W_270/010/T075", result);
  EXPECT_EQ(rig.state.tables.kept.weather_alarm_station, -1);
  decoder.Decode("W3GALE>KOVA,WIDE:@211005z3855.12N/07702.34W_270/105/T075", result);
  // Which entry the decoder gives the new station is left open; an index of 0 or more means the
  // alarm is set.
  EXPECT_GE(rig.state.tables.kept.weather_alarm_station, 0);
}

}  // namespace
}  // namespace station
