// Each of today's report forms: a real-looking information field, its classic rewrite and what
// travels beside it; bad and cut fields of each form are left alone and said to be bad.
#include "station/channel/info_forms.h"

#include <string>

#include <gtest/gtest.h>

namespace station::channel {
namespace {

// Items and Mic-E fields carry no time of their own, so this stamp turns up in their expected
// text; objects and "@" positions keep the 092345z they came with.
constexpr std::string_view kStamp = "221530z";
const std::string kPad(24, ' ');  // the Mic-E rewrite ends in 24 blanks

// The rows are filled by position, so one that expects telemetry must spell out table and
// ambiguity first. The defaults mean no table mark, exact digits and no telemetry.
struct Row {
  const char* name;
  std::string destination;
  std::string info;
  std::string_view kind;
  std::string rewritten;  // empty: nothing rewritten
  char table = '\0';
  int ambiguity = 0;
  std::string telemetry = {};
};

void Check(const Row& row) {
  const InfoRewrite r = RewriteInfo(row.destination, row.info, kStamp);
  EXPECT_EQ(r.kind, row.kind) << row.name;
  EXPECT_EQ(r.info, row.rewritten) << row.name;
  // The bad flag follows from two columns: a named kind with no rewritten text must be bad, an
  // empty kind must not. A field passed on unchanged, like the NMEA row, therefore repeats its
  // input in the rewritten column.
  EXPECT_EQ(r.bad, !row.kind.empty() && row.rewritten.empty()) << row.name;
  EXPECT_EQ(r.marks.table, row.table) << row.name;
  EXPECT_EQ(r.marks.ambiguity, row.ambiguity) << row.name;
  EXPECT_EQ(r.extras.telemetry, row.telemetry) << row.name;
}

// Compressed characters count in base 91 from "!" as 0. "5L!!" is 20*753571 + 43*8281 = 15427503;
// over 380926 that is 40.5 degrees below the pole, so 4930.00N. "7P" is course 22*4 = 88 and speed
// 1.08^47 - 1, about 36. "S]" is 50*91 + 60 = 4610, and 1.002^4610 rounds to 10005 feet; "{?" is
// 2*1.08^30, about 20.
TEST(InfoForms, PositionsOfToday) {
  // Precision is added before rounding: !W47! takes 01.75 to 01.757, so 01.76, while 03.504 stays
  // 03.50. In base 91 "z" is 89/91 of a hundredth and lifts 03.49 to 03.50. Telemetry pairs count
  // the same way: the binary pair "!*" is 9, written lowest bit first as 10010000.
  const Row rows[] = {
      {"station that takes messages", "APDW16", "=4903.50N/07201.75W-PHG5130 Home",
       form::kMessagePosition, "!4903.50N/07201.75W-PHG5130 Home"},
      {"overlay on the alternate table", "APMI06", "!4903.50ND07201.75W&Digi and iGate",
       form::kPosition, "!4903.50N\\07201.75W&Digi and iGate", 'D'},
      {"hundredths blanked", "APN000", "=4903.5 NS07201.7 W#", form::kMessagePosition,
       "!4903.55N\\07201.75W#", 'S', 1},
      {"decimals blanked", "APN000", "!4903.  N/07201.  W>rough", form::kPosition,
       "!4903.50N/07201.50W>rough", '\0', 2},
      {"minutes units blanked", "APN000", "!490 .  N/0720 .  W-", form::kPosition,
       "!4905.00N/07205.00W-", '\0', 3},
      {"whole minutes blanked", "APN000", "@092345z49  .  N/072  .  W-", form::kPosition,
       "@092345z4930.00N/07230.00W-", '\0', 4},
      {"compressed with course and speed", "APTT4", "!/5L!!<*e7>7P[ mobile", form::kPosition,
       "!4930.00N/07245.00W>088/036 mobile"},
      {"compressed, digit overlay as a-j", "APTT4", "=a5L!!<*e7>7P[", form::kMessagePosition,
       "!4930.00N\\07245.00W>088/036", '0'},
      {"compressed altitude", "APTT4", "@092345z/5L!!<*e7OS]S balloon", form::kPosition,
       "@092345z4930.00N/07245.00WO/A=010005 balloon"},
      {"compressed radio range", "APTT4", "!/5L!!<*e7>{?!", form::kPosition,
       "!4930.00N/07245.00W>RNG0020"},
      {"compressed without course", "APTT4", "!/5L!!<*e7>  !", form::kPosition,
       "!4930.00N/07245.00W>"},
      {"precision digits", "APDR16", "!4903.50N/07201.75W>Ride !W47!", form::kPosition,
       "!4903.50N/07201.76W>Ride "},
      {"precision in base 91", "APDR16", "!4903.49N/07201.75W>!wz!!", form::kPosition,
       "!4903.50N/07201.75W>"},
      {"precision carries into the degrees", "APDR16", "=4959.99S/07259.99E>!W99!",
       form::kMessagePosition, "!5000.00S/07300.00E>"},
      {"telemetry in the comment", "APRS", "!4903.50N/07201.75W#Digi |!\"!#!$!%!&!'|",
       form::kPosition, "!4903.50N/07201.75W#Digi ", '\0', 0, "T#001,002,003,004,005,006"},
      {"telemetry with binary channels", "APRS", "!4903.50N/07201.75W#|!\"!#!$!%!&!'!*|",
       form::kPosition, "!4903.50N/07201.75W#", '\0', 0, "T#001,002,003,004,005,006,10010000"},
      {"telemetry of two channels", "APRS", "!4903.50N/07201.75W#|!\"!#!$|", form::kPosition,
       "!4903.50N/07201.75W#", '\0', 0, "T#001,002,003,---,---,---"},
      // Passed on as it came: the checksum covers the talker.
      {"NMEA from several constellations", "GPSHW", "$GNRMC,123519,A,4807.038,N*6A",
       form::kNmeaTalker, "$GNRMC,123519,A,4807.038,N*6A"},
  };
  for (const Row& row : rows) Check(row);
}

// An object is stored with "/" as its table, so even a plain "\" has to travel in the marks here.
// Item names are padded to nine characters (AID#2 gets four blanks), and the live mark "!" becomes
// "*" while the killed mark "_" stays.
TEST(InfoForms, ObjectsAndItems) {
  const Row rows[] = {
      {"object on the alternate table", "APWL2K", ";HAMFEST  *092345z3900.24N\\07652.56WEHamfest",
       form::kObject, "HAMFEST  *092345z3900.24N/07652.56WEHamfest", '\\'},
      {"object with overlay and ambiguity", "APWL2K", ";EOC      *092345z3900.2 NE07652.5 Wa",
       form::kObject, "EOC      *092345z3900.25N/07652.55Wa", 'E', 1},
      {"killed compressed object", "APWL2K", ";LEADER   _092345z/5L!!<*e7>7P[", form::kObject,
       "LEADER   _092345z4930.00N/07245.00W>088/036"},
      {"item", "APU25N", ")AID#2!3901.10N/07650.20WA First aid", form::kItem,
       "AID#2    *221530z3901.10N/07650.20WA First aid"},
      {"killed item of nine characters", "APU25N", ")WATERSTN1_3901.10N/07650.20Ww", form::kItem,
       "WATERSTN1_221530z3901.10N/07650.20Ww"},
  };
  for (const Row& row : rows) Check(row);
}

// The destination S32U6T holds the latitude digits 332564. The information bytes count from 28:
// "(" is 12 degrees, "_" is 67, less 60 gives 7 minutes, and "f" is 74 hundredths. "l!Z" is 80, 5
// and 62: speed 800 less 800 is 0, course 562 less 400 is 162.
TEST(InfoForms, MicEOfToday) {
  // The altitude characters before "}" are 1, 19 and 53: 8281 + 1729 + 53 = 10063, less 10000
  // gives 63 m, or 207 feet. A "Z" in fifth place both blanks its digit and adds 100 degrees, so
  // 12 becomes 112.
  const Row rows[] = {
      {"current fix with altitude and radio marks", "S32U6T", "`(_fl!Z>/]\"4V}Hello=", form::kMicE,
       "@221530z3325.64N/01207.74W>162/000 /A=000207 Hello" + kPad},
      {"altitude straight after the table", "S32U6T", "`(_fl!Z>/\"4V}>On the road^", form::kMicE,
       "@221530z3325.64N/01207.74W>162/000 /A=000207 On the road" + kPad},
      {"older fix, no comment", "S32U6T", "'(_fl!Z>/", form::kMicE,
       "@221530z3325.64N/01207.74W>162/000/OLD/M3/Returning..." + kPad},
      {"custom message", "A32U6T", "`(_fl!Z>/", form::kMicE,
       "@221530z0325.64N/01207.74W>162/000/MIC/C3/Custom-3" + kPad},
      {"emergency keeps its tag after the comment", "332U6T", "`(_fl!Z>/Help", form::kMicE,
       "@221530z3325.64N/01207.74W>162/000 Help/MIC/M7/EMERGENCY !!" + kPad},
      {"blanked digits, 100 degrees added", "S32UZZ", "`(_fl!Z>/", form::kMicE,
       "@221530z3325.50N/11207.50W>162/000/MIC/M3/Returning..." + kPad, '\0', 2},
      {"overlay table", "S32U6T", "`(_fl!Z&T", form::kMicE,
       "@221530z3325.64N\\01207.74W&162/000/MIC/M3/Returning..." + kPad, 'T'},
  };
  for (const Row& row : rows) Check(row);
}

// Rows with a kind must come back bad; rows with {} must be neither recognised nor bad. So a cut
// "=" position is bad, while a cut compressed one after "!" counts as no form at all.
TEST(InfoForms, BadAndCutFieldsAreLeftAlone) {
  const Row rows[] = {
      {"message position cut short", "APRS", "=4903.50N/072", form::kMessagePosition, ""},
      {"message position of text", "APRS", "=Hello", form::kMessagePosition, ""},
      {"object cut short", "APRS", ";SHORT", form::kObject, ""},
      {"object with a bad time", "APRS", ";HAMFEST  *09234xz3900.24N/07652.56WE", form::kObject,
       ""},
      {"object with a bad position", "APRS", ";HAMFEST  *092345z39x0.24N/07652.56WE", form::kObject,
       ""},
      {"item without its mark", "APRS", ")ABCDEFGHIJKL", form::kItem, ""},
      {"item with a cut position", "APRS", ")AID#2!3901.10N/0765", form::kItem, ""},
      {"Mic-E cut short", "S32U6T", "`(_f", form::kMicE, ""},
      {"Mic-E to no Mic-E destination", "APRS", "`(_fl!Z>/", form::kMicE, ""},
      {"Mic-E byte out of range", "S32U6T", "`\x10_fl!Z>/", form::kMicE, ""},
      {"Mic-E blank before a digit", "S3ZU6T", "`(_fl!Z>/", form::kMicE, ""},
      // Classic forms and what is no position stay as they are, untouched.
      {"classic fixed position", "KOVA", "!4903.50N/07201.75W>", {}, ""},
      {"classic time-stamped position", "KOVA", "@092345z4903.50N/07201.75W>088/036", {}, ""},
      {"compressed position cut short", "APRS", "!/5L!!<*e7", {}, ""},
      {"station notice", "KOVA", "!KOVA1<aUfbYX's>SOjRkv", {}, ""},
      {"relayed weather", "KOVA", "!!0000005A00F5026E0000", {}, ""},
      {"status text", "APRS", ">Monitoring 146.52", {}, ""},
      {"GPS sentence", "GPSHW", "$GPRMC,123519,A", {}, ""},
  };
  for (const Row& row : rows) Check(row);
}

}  // namespace
}  // namespace station::channel
