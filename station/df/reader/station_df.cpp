/*
 * Reads DF units from the serial ports, asks the operator for bearings, headings and antenna data,
 * and writes the results into station records. A unit's reading runs from ReadUnit through the
 * sums to TakeFix, which fills the work record; the operator's entries go into plist[0] and end in
 * OwnChanged. Both paths share the vehicle heading, and ReadUnit accepts no fix while that is 0. A
 * new bearing brings the next position report forward by setting position_due_s to the present
 * time.
 */
#include "station/df/reader/station_df.h"

#include <cmath>

#include "common/number_text.h"
#include "station/core/lines/line_reader.h"

namespace station {
namespace {

constexpr std::size_t kFloodedPort = 254;
constexpr std::size_t kFloodChunk = 80;
constexpr std::size_t kFewWaiting = 8;
constexpr double kFewWaitingWait_s = 1;
constexpr std::size_t kDopplerLineWaiting = 6;
constexpr double kDopplerReadLimit_s = 2;
constexpr double kLineTimeout_s = 0.5;
constexpr double kBeamHeadingLife_s = 10800;
constexpr double kEntryInterval_s = 5;
constexpr int kBeep = 1;
constexpr int kDfColour = 14;
constexpr int kWarningColour = 12;

bool Elapsed(double now, double mark, double interval) {
  // The marks are seconds since midnight, so the clock falls back once a day. The absolute
  // difference makes that count as elapsed (mark 86390, now 5), where a signed one would stay
  // negative for hours.
  return std::fabs(now - mark) > interval;
}

char DigitChar(int d) {
  return static_cast<char>('0' + (d < 0 ? 0 : d > 9 ? 9 : d));
}

}  // namespace

StationDf::StationDf(DfEnv env, Screen& screen, PortLink& ports, platform::Clock& clock,
                     TransmitServices& own_symbol)
    : env_(env), screen_(screen), ports_(ports), clock_(clock), own_symbol_(own_symbol) {}

void StationDf::ReadDf() {
  platform::SerialPort* port = ports_.SecondPort();
  if (port != nullptr) ReadUnit(*port);
}

// A DF unit sharing the TNC port signals a bearing on the DSR line; the main loop has waited
// for it to be sent.
void StationDf::DfBearingFromDsr() {
  platform::SerialPort* port = ports_.TncPort();
  if (port != nullptr) ReadUnit(*port);
}

void StationDf::EmptyFloodedPort(platform::SerialPort& port) {
  // Old characters are dropped in chunks until fewer than 254 wait: 300 become 220 after one read,
  // and the rest is kept for the reading.
  while (port.Waiting() >= kFloodedPort) {
    if (port.Read(kFloodChunk).empty()) break;  // a port that keeps saying so but gives nothing
  }
  // With almost nothing waiting, a second's pause gives the unit time to send a reading.
  if (port.Waiting() < kFewWaiting) clock_.Wait(kFewWaitingWait_s);
}

// Lines while at least six characters wait, for two seconds at most.
DfSums StationDf::ReadDopplerLines(platform::SerialPort& port, double& f) {
  DfSums sums;
  const double start = Now();
  // Characters held in partial_ count as well, since ReadRawPortLine is given them along with the
  // port. The time limit ends the loop for a unit that never stops sending.
  while (port.Waiting() + partial_.size() >= kDopplerLineWaiting &&
         !Elapsed(Now(), start, kDopplerReadLimit_s)) {
    const std::string line = ReadRawPortLine(port, clock_, partial_, kLineTimeout_s);
    const std::optional<double> bearing = DopplerLineBearing(line);
    if (bearing) sums.Add(*bearing);
  }
  f = 4.0 * sums.n;
  return sums;
}

void StationDf::ReadUnit(platform::SerialPort& port) {
  const Settings& s = env_.settings;
  // Draining comes before the heading check, so a flooded port is relieved even when the fix is
  // then ignored.
  EmptyFloodedPort(port);
  // 0 means not entered; a vehicle heading north needs 360, which WrapBearing leaves as it is.
  if (env_.df.vehicle_heading_deg == 0) {
    screen_.Alert(kBeep);
    screen_.ShowStatusWarning("No Vehicle Heading. DF fix IGNORED.", kWarningColour);
    return;
  }
  DfSums sums;
  double f = 0;
  std::string_view source = kDopplerSource;
  if (s.df_unit == df_unit::kQ9dfx) {
    AddQ9dfxCharacters(sums, port.Read(port.Waiting()));
    f = sums.n;
    source = kQ9dfxSource;
  } else {
    sums = ReadDopplerLines(port, f);
  }
  const std::optional<DfFix> fix = FixOfSums(sums, f, s.poll_period_s, env_.df.vehicle_heading_deg);
  // A poll without a usable reading changes neither the work record nor last_poll_s.
  if (!fix) return;
  TakeFix(*fix, source);
}

void StationDf::TakeFix(const DfFix& fix, std::string_view source) {
  PutDfReport(env_.loop.work_record, fix.bearing, DigitChar(fix.hits), '0', DigitChar(fix.quality),
              source);
  screen_.ShowStatusWarning(FixNotice(fix.bearing, fix.hits, fix.quality), kDfColour);
  // The position rate of a DF station is the GPS/WX/DF transmit period (20 s as the set-up
  // questions leave it).
  const double now = Now();
  // The comparison needs the time of the preceding fix, so last_poll_s may only be updated after
  // it. A negative mark makes the first fix due at once.
  if (env_.df.last_poll_s < 0 ||
      Elapsed(now, env_.df.last_poll_s, env_.settings.gps_transmit_period_s)) {
    env_.transmit.position_due_s = now;
  }
  env_.df.last_poll_s = now;
}

void StationDf::DfjrBearing(common::Record80& record, std::string_view bearing, char quality) {
  const double value = common::ParseNumber(bearing);
  // A bearing that is not a finite number counts as straight ahead. 123 with a heading of 300
  // gives 423, written as "063".
  const int true_bearing =
      UnitTrueBearing(std::isfinite(value) ? value : 0, env_.df.vehicle_heading_deg);
  const char q = quality >= '0' && quality <= '9' ? quality : '?';
  // One hit and range 0 are fixed here, which is why the notice below spells out "/10" before the
  // quality.
  PutDfReport(record, true_bearing, '1', '0', q, kDfjrSource);
  screen_.ShowStatusWarning("DF Bearing/Hits-Quality = " + BearingDigits(true_bearing) + "/10" + q,
                            kDfColour);
}

void StationDf::EnterDfBearing() {
  const DfEntry entry = AskDfBearing(env_.tables.plist[0]);
  if (entry == DfEntry::kBearing) {
    // The own report goes out now and soon again; the beam heading lasts three hours.
    env_.transmit.position_due_s = Now();
    env_.settings.position_interval_s = kEntryInterval_s;
    env_.df.beam_heading_mark_s = Now();
  }
  // An omni entry also redraws the symbol, but leaves the position timer and the three-hour mark
  // alone.
  if (entry != DfEntry::kNothing) OwnChanged();
}

StationDf::DfEntry StationDf::AskDfBearing(common::Record80& record) {
  const std::string typed = screen_.AskText(kDfBearingPrompt);
  if (typed.empty()) return DfEntry::kNothing;
  const std::optional<double> whole = common::ParseWholeNumber(typed);
  // Zero has to be caught before TrueTypedBearing, whose own 0 means that there is no bearing to
  // store.
  if (whole && *whole == 0) {
    EnterOmni(record);
    return DfEntry::kOmni;
  }
  const Settings& s = env_.settings;
  // This only warns: the entry goes on, and with a heading of 0 the relative bearing is stored
  // unturned.
  if (KindOfTypedBearing(typed) == BearingKind::kRelative && env_.df.vehicle_heading_deg == 0) {
    screen_.ShowStatusWarning("Current Vehicle HEADING is ZERO!  Use INPUT-HEADING command first!",
                              kWarningColour);
    screen_.Alert(kBeep);
  }
  const int bearing =
      TrueTypedBearing(typed, env_.df.vehicle_heading_deg, s.magnetic_variation_deg);
  // Leaving before the quality question keeps the record unchanged.
  if (bearing == 0) return DfEntry::kNothing;
  const char quality = QualityDigit(screen_.AskText("Enter Quality (1 to 8) [8]"));
  const char range = DigitChar(RangeDigitOfRange(env_.view.range));
  // Hits of 9 lie above the 8 that FixOfSums can give. The range digit comes from the display, so
  // a range of 64 writes "6".
  PutDfReport(record, bearing, '9', range, quality, kOperatorDfSource);
  return DfEntry::kBearing;
}

void StationDf::EnterOmni(common::Record80& own) {
  PhgDigits digits;
  double strength = 0;
  if (screen_.AskNumber("Enter relative signal strength 0-9 (0 means not heard)", strength)) {
    digits.first = StrengthDigit(strength);
  } else {
    // No answer means not heard; without this line the default digit 3 would claim a signal.
    digits.first = 0;
  }
  digits = AskHeightGainDirection(digits);
  // The order matters. PutPhgText skips a record with symbol "l", so the DF symbol goes in first.
  // It may also move old text to column 53, which the omni report then blanks as far as column 59.
  own.PutChar(44, kDfSymbol);
  PutPhgText(own, "DFS", digits);
  PutOmniDfReport(own);
}

void StationDf::EnterPowerHeightGain() {
  // Questions left unanswered keep the defaults, which give "PHG3130". The 10 watts named in the
  // prompt lead to the same digit 3.
  PhgDigits digits;
  double watts = 0;
  if (screen_.AskNumber("Enter your transmitter power in watts (10)", watts)) {
    digits.first = PowerDigit(watts);
  }
  digits = AskHeightGainDirection(digits);
  PutPhgText(env_.tables.plist[0], "PHG", digits);
  OwnChanged();
}

PhgDigits StationDf::AskHeightGainDirection(PhgDigits digits) {
  double value = 0;
  if (screen_.AskNumber("Enter your antenna Height-Above-Average-Terrain in feet (20)", value)) {
    digits.height = HeightDigit(value);
  }
  if (screen_.AskNumber("Enter your antenna GAIN in dB (3)", value)) digits.gain = GainDigit(value);
  if (screen_.AskNumber("Enter the direction of your best horizon (0=omni, 360=north, etc)",
                        value)) {
    digits.direction = DirectionDigit(value);
  }
  return digits;
}

void StationDf::EnterOwnHeading() {
  const std::string typed = screen_.AskText(kHeadingPrompt);
  if (typed.empty()) return;
  const double value = common::ParseNumber(typed);
  if (!std::isfinite(value)) return;
  const bool magnetic = KindOfTypedBearing(typed) == BearingKind::kMagnetic;
  // Only the "M" suffix adds a correction here: 355 with a variation of 10 gives 365, stored as 5.
  const double heading =
      WrapBearing(std::floor(value) + (magnetic ? env_.settings.magnetic_variation_deg : 0));
  env_.df.vehicle_heading_deg = heading;
  // The record carries the heading in its course columns 45-47, so it must change together with
  // vehicle_heading_deg.
  env_.tables.plist[0].Put(45, BearingDigits(static_cast<int>(heading)));
  OwnChanged();
}

void StationDf::ShowDfSetupMenu() {
  Settings& s = env_.settings;
  const std::string answer = screen_.AskKey(kDfSetupMenu);
  if (answer == "D") {
    // Choosing the active unit again switches it off, and choosing the other replaces it, as a
    // single setting holds both.
    s.df_setup_unit = s.df_setup_unit == df_unit::kSetupDfsp ? df_unit::kNone : df_unit::kSetupDfsp;
  } else if (answer == "J") {
    s.df_setup_unit = s.df_setup_unit == df_unit::kSetupDfjr ? df_unit::kNone : df_unit::kSetupDfjr;
  } else if (answer == "M") {
    double variation = s.magnetic_variation_deg;
    if (screen_.AskNumber("Enter your magnetic variation in degrees (W is -)", variation) &&
        std::isfinite(variation)) {
      // The variation is kept in whole degrees, with west negative so that it can simply be added
      // to a magnetic bearing.
      s.magnetic_variation_deg = std::trunc(variation);
    }
    screen_.ShowNotice(
        "MagVar only corrects Magnetic DF BEAM HEADINGS to TRUE.  All KOVA is TRUE!");
  }
}

void StationDf::BeamHeadingStep() {
  DfState& df = env_.df;
  if (df.beam_heading_mark_s == 0 || !Elapsed(Now(), df.beam_heading_mark_s, kBeamHeadingLife_s))
    return;
  // Columns 45-80 are overwritten, which removes the DF report from column 52 on; the symbol in
  // column 44 stays.
  env_.tables.plist[0].PutField(45, 36, "Beam heading canceled after 3 hours");
  // Clearing the mark makes the cancellation happen once, until another bearing is entered.
  df.beam_heading_mark_s = 0;
}

void StationDf::OwnChanged() {
  // On displays other than the map nothing is redrawn; the record itself has already been changed
  // by the caller.
  if (env_.screen.display_name == "MAP") own_symbol_.RedrawOwnSymbol();
}

}  // namespace station
