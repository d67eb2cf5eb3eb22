// The rules DrwUnit applies before it draws: precision, colour, age, course and distance.
#include "station/symbols/unit_rules.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace station {
namespace {

// A station record: callsign, received time, type and stamp, position, symbol, course/speed
// or other text from column 45.
common::Record80 Rec(char type = '@', char symbol = '>', std::string from45 = "090/030",
                     std::string position = "3855.12N/07702.34W", std::string received = "151200",
                     std::string stamp = "151200z") {
  // The fields butt together: 11-16 received, 18 type, 19-25 stamp, 26-43 position, 44 symbol.
  // Values therefore need their full width of 6, 1, 7, 18 and 1 characters, blanks included.
  // Column 17 is left for a test to fill.
  common::Record80 r("N0CALL-9");
  r.Put(11, received);
  r.Put(18, std::string(1, type));
  r.Put(19, stamp);
  r.Put(26, position);
  r.PutChar(44, symbol);
  r.Put(45, from45);
  return r;
}

TEST(PrecisionTest, BlankedDigitsHideAtFinerRanges) {
  struct Case {
    const char* position;
    double range;
    bool shown;
  };
  // Only the longitude has blanks while the latitude stays whole, so one blurred coordinate is
  // enough to hide the station. The limits are also tried from just below, 7.99 against 8, to show
  // that the limit itself counts as shown.
  const Case cases[] = {
      {"3855.12N/07702.34W", 1.0 / 32, true},
      // Hundredths blank: shown from range 8 on.
      {"3855.12N/07702.3 W", 4, false},
      {"3855.12N/07702.3 W", 7.99, false},
      {"3855.12N/07702.3 W", 8, true},
      // Column 40 blank: shown from 128 on.
      {"3855.12N/07702 3 W", 64, false},
      {"3855.12N/07702 3 W", 127, false},
      {"3855.12N/07702 3 W", 128, true},
      // Tens of minutes blank too: shown from 512 on.
      {"3855.12N/077  .  W", 256, false},
      {"3855.12N/077  .  W", 511, false},
      {"3855.12N/077  .  W", 512, true},
      // Only one of the tens blank does not count as blanked tens.
      {"3855.12N/077 0.00W", 8, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrecisionAllows(Rec('@', '>', "", c.position), c.range), c.shown)
        << c.position << " at " << c.range;
  }
}

// Blanked digits filled with the centre of their box: the count in column 17 hides the station
// as the blanks would.
TEST(PrecisionTest, FilledBoxesHideAtFinerRanges) {
  struct Case {
    char blanked;
    double range;
    bool shown;
  };
  const Case cases[] = {
      {' ', 1.0 / 32, true}, {'1', 4, false},       {'1', 8, true},   {'2', 7.99, false},
      {'2', 8, true},        {'3', 64, false},      {'3', 128, true}, {'4', 256, false},
      {'4', 512, true},      {'5', 1.0 / 32, true},  // no count: an exact position
  };
  for (const Case& c : cases) {
    // All digits are present, so the rule for blanks has nothing to hide; the result comes from
    // column 17 alone. Counts 1 and 2 show from range 8, 3 from 128 and 4 from 512.
    common::Record80 r = Rec('!', '>', "", "3855.50N/07702.50W");
    r.PutChar(17, c.blanked);
    EXPECT_EQ(PrecisionAllows(r, c.range), c.shown) << c.blanked << " at " << c.range;
  }
}

TEST(UnitColourTest, ColourRules) {
  struct Case {
    const char* name;
    common::Record80 record;
    ColourInputs in;
    int colour;
    char symbol;
  };
  // The variants are built by copying one another and changing a field or two, so a case can be
  // set against its near twin.
  ColourInputs redraw;
  ColourInputs fresh;
  fresh.draw_kind = 1;
  ColourInputs old_position;
  old_position.draw_kind = 2;
  ColourInputs dx = fresh;
  dx.dx_mode = true;
  ColourInputs dx_redraw = redraw;
  dx_redraw.dx_mode = true;
  ColourInputs all_types;
  // DoT replaces the colour as well as the symbol: a '*' record becomes 15 where it is otherwise
  // 13, yet keeps its '>'.
  all_types.filter_mode = "DoT";
  ColourInputs faded;
  faded.fade_gray = true;
  faded.received_age_h = 2.5;
  ColourInputs recent = faded;
  recent.received_age_h = 2;
  ColourInputs faded_space = faded;
  faded_space.space_mode = true;
  ColourInputs faded_ms = faded;
  faded_ms.meteor_scatter = true;
  // Several cases set two rules against each other to fix which wins: fading (8) over /M7/ (12),
  // /M6/ (4) over fresh DX (12), WIDE-R (10) over the weather symbol (9). The texts are placed by
  // column: 180/005 and a blank fill 45 to 52, so WIDE-R starts at 53, and four blanks after
  // 090/030 put the /M codes at 56.
  const std::vector<Case> cases = {
      {"station program report", Rec('@'), redraw, 15, '>'},
      {"fixed position", Rec('!'), redraw, 15, '>'},
      {"type M", Rec('M'), redraw, 15, '>'},
      {"object", Rec('*'), redraw, 13, '>'},
      {"beacon typed into a TNC", Rec('/'), redraw, 7, '>'},
      {"type [", Rec('['), redraw, 7, '>'},
      {"type >", Rec('>'), redraw, 7, '>'},
      {"own object killed", Rec('_'), redraw, 8, '>'},
      {"killed object", Rec('-'), redraw, 8, '>'},
      {"own uplinked object", Rec('+'), redraw, 14, '>'},
      {"unknown type", Rec('?'), redraw, 12, '>'},
      {"previous position is dark blue", Rec('*'), old_position, 1, '>'},
      {"DX mode fresh report", Rec('*'), dx, 12, '>'},
      {"DX mode redraw keeps the type colour", Rec('*'), dx_redraw, 13, '>'},
      {"DoT shows the type: M", Rec('M', '>'), all_types, 15, 'M'},
      {"DoT shows the type: W", Rec('W', '>'), all_types, 15, 'Z'},
      {"DoT shows the type: @", Rec('@', '>'), all_types, 15, 'A'},
      {"DoT shows the type: X", Rec('X', '>'), all_types, 15, 'X'},
      {"DoT keeps other symbols", Rec('*', '>'), all_types, 15, '>'},
      {"weather station _", Rec('@', '_', "180/005g010t050"), redraw, 9, '_'},
      {"weather station W", Rec('*', 'W', " NWS in x"), redraw, 9, 'W'},
      {"WIDE-R at 45", Rec('@', '>', "WIDE-R relay"), redraw, 10, '>'},
      {"WIDE-R at 53", Rec('@', '_', "180/005 WIDE-R"), redraw, 10, '_'},
      {"/M7/", Rec('@', '>', "090/030    /M7/"), redraw, 12, '>'},
      {"/M6/", Rec('@', '>', "090/030    /M6/"), redraw, 4, '>'},
      {"/M5/", Rec('@', '>', "090/030    /M5/"), redraw, 14, '>'},
      {"/M4/", Rec('@', '>', "090/030    /M4/"), redraw, 6, '>'},
      {"/M codes beat the DX colour", Rec('@', '>', "090/030    /M6/"), dx, 4, '>'},
      {"older than 2 hours fades", Rec('@'), faded, 8, '>'},
      {"fading beats everything", Rec('@', '>', "090/030    /M7/"), faded, 8, '>'},
      {"2 hours exactly does not fade", Rec('@'), recent, 15, '>'},
      {"no fading in space mode", Rec('@'), faded_space, 15, '>'},
      {"no fading in meteor scatter", Rec('@'), faded_ms, 15, '>'},
  };
  for (const Case& c : cases) {
    const UnitColour got = ChooseUnitColour(c.record, c.in);
    EXPECT_EQ(got.colour, c.colour) << c.name;
    EXPECT_EQ(got.symbol, c.symbol) << c.name;
  }
}

TEST(AgeTest, StampAgesWithZonesAndWraps) {
  struct Case {
    const char* name;
    const char* now;
    bool utc;
    const char* stamp;
    double hours;
  };
  // Clock and stamp give day, hour and minute; an h stamp gives hour, minute and second, so its
  // day has to come from the clock. At 22:00 local on the 15th it is 03:00 UTC on the 16th, so
  // 023000h is half an hour old. From 23:30 on the 31st to 00:30 on the 1st must give 1 hour, not
  // a negative age.
  const Case cases[] = {
      {"same zone", "151330", false, "@151200/", 1.5},
      {"UTC clock, local stamp", "151800", true, "@151200/", 1.0},   // 12 local = 17 UTC
      {"local clock, UTC stamp", "151300", false, "@151700z", 1.0},  // 17 UTC = 12 local
      {"month wrap", "010030", false, "@312330/", 1.0},
      {"future stamps count as 0", "151200", false, "@151300/", 0},
      {"no stamp is very old", "151200", false, "@******/", 48},
      {"h stamp: today's UTC hours", "151300", false, "@170000h", 1.0},   // 17 UTC = 12 local
      {"h stamp before UTC midnight", "152200", false, "@023000h", 0.5},  // 03:30 next day UTC
  };
  for (const Case& c : cases) {
    // The -5 is local time minus UTC, so 12:00 local is 17:00 UTC. Stamp and clock must be in one
    // zone before they are subtracted.
    AgeClock clock{c.now, c.utc, -5};
    EXPECT_NEAR(AgeHours(c.stamp, clock), c.hours, 1e-6) << c.name;
  }
}

TEST(AgeTest, ReceivedAndStampTextsComeFromTheirColumns) {
  const common::Record80 r = Rec('@', '>', "090/030", "3855.12N/07702.34W", "151000", "151130/");
  AgeClock clock{"151200", false, -5};
  // 12:00 - 10:00 is 2 hours and 12:00 - 11:30 is half an hour, so reading the wrong column would
  // show.
  EXPECT_NEAR(ReceivedAgeHours(r, clock), 2.0, 1e-6);
  EXPECT_NEAR(StampAgeHours(r, clock), 0.5, 1e-6);
}

TEST(AgeTest, DeadReckoningBelievesOnlyAStampThatAgreesWithItsHearing) {
  // Now 25 15:30 on a local clock (UTC-5): heard at 15:00 local, 20:00 UTC.
  struct Case {
    const char* name;
    const char* received;
    const char* stamp;
    double hours;
  };
  // The stamp is held against the hearing, not against now, which is why one from yesterday can
  // still count. 251940z is 14:40 local, 20 minutes before the hearing, and is believed: 50
  // minutes to 15:30. 251500z is 10:00 local, 5 hours off, so the age falls back to the hearing,
  // 30 minutes. 260300z is 22:00 local; taken at its word it would lie in the future.
  const Case cases[] = {
      {"UTC stamp of the hearing", "251500", "252000z", 0.5},
      {"local stamp of the hearing", "251500", "251500/", 0.5},
      {"UTC stamp 20 minutes before the hearing", "251500", "251940z", 50.0 / 60},
      {"hours-minutes-seconds stamp", "251500", "195000h", 40.0 / 60},
      {"no stamp: from the hearing", "251500", "******/", 0.5},
      {"stamp days old: from the hearing", "251500", "221400z", 0.5},
      {"stamp hours ahead: from the hearing", "251500", "260300z", 0.5},
      {"local stamp read as UTC is 5 hours off", "251500", "251500z", 0.5},
      {"heard yesterday, stamp agrees", "241530", "242030z", 24},
  };
  const AgeClock clock{"251530", false, -5};
  for (const Case& c : cases) {
    const common::Record80 r = Rec('@', '>', "021/007", "3859.09N/07626.86W", c.received, c.stamp);
    EXPECT_NEAR(DeadReckoningAgeHours(r, clock), c.hours, 1e-6) << c.name;
  }
  // On a UTC clock the same rules hold: a local stamp is shifted by the zone.
  const AgeClock utc{"252030", true, -5};
  // The received time is in the clock's own zone, here UTC, while the stamp is 15:00 local, which
  // is 20:00 UTC and agrees.
  const common::Record80 local =
      Rec('@', '>', "021/007", "3859.09N/07626.86W", "252000", "251500/");
  EXPECT_NEAR(DeadReckoningAgeHours(local, utc), 0.5, 1e-6);
  const common::Record80 stale =
      Rec('@', '>', "021/007", "3859.09N/07626.86W", "252000", "221400z");
  EXPECT_NEAR(DeadReckoningAgeHours(stale, utc), 0.5, 1e-6);
}

TEST(DeadReckoningTest, ThirtyKnotsForHalfAnHour) {
  // 15 nautical miles due north is a quarter degree of latitude; east moves the longitude
  // (positive west) down by 15 / (60 cos lat).
  const double cos_lat = std::cos(39 / 57.296);
  // North is 360, since 0 stands for no course. The limit is 8 x 8 = 64 miles, so these 15 miles
  // pass whole.
  const LatLonOffset north = CourseDistanceOffsets(360, 30 * 0.5, 8, cos_lat);
  EXPECT_NEAR(north.dlat, 0.25, 1e-3);
  EXPECT_NEAR(north.dlon, 0, 1e-3);
  const LatLonOffset east = CourseDistanceOffsets(90, 15, 8, cos_lat);
  EXPECT_NEAR(east.dlat, 0, 1e-9);
  // About 0.32 degrees, more than the 0.25 northwards, because a degree of longitude shrinks with
  // the cosine of the latitude. dlon is positive eastwards, though the records count longitude
  // positive west.
  EXPECT_NEAR(east.dlon, 15 / (60 * cos_lat), 1e-9);
  // The distance is clamped to 8 x range; course 0 means no direction at all.
  const LatLonOffset clamped = CourseDistanceOffsets(360, 100, 4, cos_lat);
  // 8 x 4 = 32 miles, or 0.533 degrees; the full 100 would give 1.667.
  EXPECT_NEAR(clamped.dlat, 32.0 / 60, 1e-3);
  const LatLonOffset none = CourseDistanceOffsets(0, 15, 8, cos_lat);
  // Exact zeros: a distance without a course must not move the station north.
  EXPECT_EQ(none.dlat, 0);
  EXPECT_EQ(none.dlon, 0);
}

TEST(PositionTest, DegreesFromTheRecord) {
  const common::Record80 r = Rec('@', '>', "", "3855.12N/07702.34W");
  // Degrees plus minutes over 60, so 38 degrees 55.12 minutes is about 38.9187.
  EXPECT_NEAR(RecordLatitude(r), 38 + 55.12 / 60, 1e-9);
  EXPECT_NEAR(RecordLongitude(r), 77 + 2.34 / 60, 1e-9);
  const common::Record80 se = Rec('@', '>', "", "3351.00S/15112.00E");
  // South and east are the negative sides, unlike the common east-positive longitude, so both
  // values here come out below 0.
  EXPECT_LT(RecordLatitude(se), 0);
  EXPECT_LT(RecordLongitude(se), 0);
}

}  // namespace
}  // namespace station
