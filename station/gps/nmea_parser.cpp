/*
 * Turns one NMEA sentence into a station's 80-column record, or into an altitude or heading for an
 * entry already in the tables. Parse refuses bad or unwanted sentences, finds or adds the station,
 * and passes a shared Work to the handler for the sentence type. A GGA or GLL record waits in
 * pending_ for a VTG to fill in course and speed, while an RMC is complete by itself. The caller's
 * fix_taken links the calls: a GGA or GLL sets it, and a VTG without it is not taken.
 */
#include "station/gps/nmea_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/gps/gps_time.h"
#include "station/gps/nmea_scanner.h"
#include "station/tables/station_tables.h"

namespace station::gps {
namespace {

constexpr double kFeetPerMetre = 3.2804;
constexpr double kVtgWindow_s = 2.2;  // a VTG completes a pending update younger than this
constexpr long kRemoteOffset = 4;     // a sentence further into a packet is raw NMEA in it

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

// A latitude (DDMM.mm..., `degree_digits` 2) or longitude (DDDMM.mm..., 3) field cut to
// `width` characters; nothing when the field is not one.
std::optional<std::string> CoordinateText(std::string_view field, std::size_t degree_digits,
                                          std::size_t width) {
  const std::size_t point = degree_digits + 2;
  if (field.size() <= point || field[point] != '.') return std::nullopt;
  if (!AllDigits(field.substr(0, point))) return std::nullopt;
  std::string text(field.substr(0, width));
  // Only the decimals kept by the cut are checked, and there must be at least one: "3853.7123"
  // gives "3853.71", "3853.7" is filled up to "3853.70", and "3853." is refused.
  if (!AllDigits(std::string_view(text).substr(point + 1))) return std::nullopt;
  while (text.size() < width) text += '0';
  return text;
}

}  // namespace

// The working values of one Parse call. It holds references and a view into the source line, so it
// must not outlive that call. The defaults have the full width of their columns, eight characters
// for the stamp and seven for course and speed, so a handler may leave them as they are.
struct NmeaParser::Work {
  Work(const NmeaSource& source, const NmeaMoment& at, NmeaOutcome& outcome, std::string_view text)
      : src(source), moment(at), out(outcome), sentence(text), scan(text) {}

  const NmeaSource& src;
  const NmeaMoment& moment;
  NmeaOutcome& out;
  std::string_view sentence;
  NmeaScanner scan;
  bool own = false;
  std::string suffix = "/KOVA";
  char symbol = '/';
  std::string stamp = "*******/";
  std::string position;
  std::string course_speed = "NUL/NUL";
  std::string fix_text;
  std::string altitude;
  bool position_error = false;
};

char SsidSymbol(std::string_view callsign, std::string_view ssid_symbols) {
  const std::string_view call = common::TrimRight(callsign);
  const std::size_t dash = call.find('-');
  if (dash == std::string_view::npos) return '/';
  const std::string_view ssid = call.substr(dash + 1);
  // At most two digits get through, so the conversion to a number below cannot throw.
  if (!AllDigits(ssid) || ssid.size() > 2) return '/';
  const std::size_t n = static_cast<std::size_t>(std::stoi(std::string(ssid)));
  // The symbols are counted from 1: "-9" takes the ninth character, index 8. An SSID of 0, above
  // 15 or beyond the list gives '/'.
  if (n < 1 || n > 15 || n > ssid_symbols.size()) return '/';
  return ssid_symbols[n - 1];
}

std::string AltitudeText(std::string_view value, std::string_view unit) {
  double feet = common::ParseNumber(value);
  if (unit == "M") feet *= kFeetPerMetre;
  // The limits keep the number at six characters, sign included, and are applied before the cast
  // so that a huge value still fits a long. 100 with unit "M" is 328.04 feet and gives
  // "/A=000328"; -50 feet gives "/A=-00050".
  const long whole = static_cast<long>(std::trunc(std::clamp(feet, -99999.0, 999999.0)));
  char text[32];
  if (whole < 0) {
    std::snprintf(text, sizeof text, "-%05ld", -whole);
  } else {
    std::snprintf(text, sizeof text, "%06ld", whole);
  }
  return std::string("/A=") + text;
}

int NmeaParser::FindOrAdd(std::string_view callsign9, const NmeaMoment& moment,
                          std::string& label) {
  const std::string call = common::PadRight(callsign9, 9);
  if (common::TrimRight(tables_.plist[0].Mid(1, 9)) == common::TrimRight(call)) {
    // The own station is entry 0 and is tried before the search. Besides returning 0, this makes
    // it the current entry.
    return tables_.current_plist = 0;
  }
  const int found = FindStation(tables_, call);
  if (found >= 0) return found;
  return AddStation(tables_, call, common::Left(moment.day_time_field, 6), label);
}

char NmeaParser::SymbolFor(int index, std::string_view callsign9) const {
  if (index == 0) return tables_.plist[0].At(44);
  const std::string_view call = common::TrimRight(callsign9);
  for (int k = 1; k <= tables_.latest_count && k < static_cast<int>(tables_.latest.size()); ++k) {
    const common::Record80& entry = tables_.latest[static_cast<std::size_t>(k)];
    if (common::TrimRight(entry.Mid(1, 9)) != call) continue;
    // A symbol in braces at columns 18 to 20 of the station's latest line wins over the SSID. The
    // first entry with this callsign decides; without braces the search ends there.
    if (entry.At(18) == '{' && entry.At(20) == '}') return entry.At(19);
    break;
  }
  return SsidSymbol(call, settings_.ssid_symbols);
}

void NmeaParser::ReadTime(Work& w) {
  w.scan.NextField();
  const std::string_view field = w.scan.Field();
  w.stamp = GpsTimeStamp(field, w.moment.pc, settings_.pc_clock_utc, settings_.time_zone_h);
  // The correction is only worked out here; the clock is not set and the request is not cleared.
  if (w.src.own_gps && w.src.time_sync_requested) {
    w.out.clock_correction_s = MinuteLockCorrection(field, w.moment.pc);
  }
  w.scan.ClearError();  // a missing time leaves the stamp "*******/", the position stands
}

// Reads four fields in a row: latitude, hemisphere, longitude, hemisphere. The scanner must stand
// just before the latitude, so Gga reads the time first and Rmc the time and the status.
bool NmeaParser::ReadPosition(Work& w) {
  w.scan.NextField();
  const std::optional<std::string> lat = CoordinateText(w.scan.Field(), 2, 7);
  w.scan.NextField();
  // An empty field has no first character to read; the '\0' put in its place fails the hemisphere
  // test below.
  const char lat_hem = w.scan.Field().empty() ? '\0' : w.scan.Field()[0];
  w.scan.NextField();
  const std::optional<std::string> lon = CoordinateText(w.scan.Field(), 3, 8);
  w.scan.NextField();
  const char lon_hem = w.scan.Field().empty() ? '\0' : w.scan.Field()[0];
  const bool good = !w.scan.Error() && lat && lon && (lat_hem == 'N' || lat_hem == 'S') &&
                    (lon_hem == 'E' || lon_hem == 'W');
  if (!good) {
    w.position_error = true;
    if (w.own) {
      // Column 8 is the first character after "$GPGGA,", so the message shows the raw fields.
      w.out.bad_position_text = "BAD NMEA L/L: " + std::string(common::Mid(w.sentence, 8, 19));
    }
    return false;
  }
  // 7 + 1 + 1 + 8 + 1 characters fill columns 26 to 43 of the record exactly.
  w.position = *lat + lat_hem + "/" + *lon + lon_hem;
  return true;
}

// These sentences carry no position, so the altitude goes straight into the station's table entry
// at column 70. Parse returns right after this, with no record built and pending_ unchanged.
void NmeaParser::Altitude(Work& w) {
  if (w.out.type == "GLB") w.scan.MoveTo(w.scan.Position() + 3);
  w.scan.MoveTo(w.scan.Position() + 1);
  const long start = w.scan.Position();
  w.scan.MoveTo(start - 1);
  w.scan.NextField();
  const std::string_view value = w.scan.Field();
  if (w.scan.Error() || value.empty()) {
    w.out.fault = NmeaFault::kBadPosition;
    return;
  }
  w.scan.NextField();
  tables_.plist[static_cast<std::size_t>(w.out.index)].Put(70, AltitudeText(value, w.scan.Field()));
}

void NmeaParser::Gga(Work& w, bool& fix_taken) {
  fix_taken = true;
  w.course_speed = "GGA/NUL";
  ReadTime(w);
  if (!ReadPosition(w)) {
    // Given back so that a later GGA or GLL can still supply the position.
    fix_taken = false;
    w.fix_text = "/Bad Lat/Long";
    return;
  }
  const long hemisphere = w.scan.Position();
  // A digit other than '1' changes only the wording of the fix text; the position is still used.
  const bool good_fix = w.scan.At(hemisphere + 2) == '1';
  w.fix_text = good_fix ? "/good GGA FIX" : "/Last gps fix";
  w.scan.MoveTo(hemisphere + 7);
  // A sentence that ends here has no altitude to read and gets a fix text of its own.
  if (w.scan.Position() > w.scan.End()) {
    w.fix_text = "/PACCOMM  3.1";
  } else {
    w.scan.NextField();  // past the HDOP
    const std::string_view value = w.scan.Field();
    w.scan.NextField();
    // An empty value adds no altitude at all, rather than one of zero.
    if (!value.empty()) w.altitude = AltitudeText(value, w.scan.Field());
  }
  if (good_fix) w.out.log_sentence = true;
}

void NmeaParser::Gll(Work& w, bool& fix_taken) {
  fix_taken = true;
  const bool loran = common::Mid(w.sentence, 2, 2) == "LC";
  w.fix_text = loran ? "/Last LOR fix" : "/Last GLL fix";
  if (loran) w.out.label = "LOR:";
  // No time field is read for a GLL, so the stamp comes from the station's own time, padded to
  // fill columns 18 to 25.
  w.stamp = "@" + common::PadRight(w.moment.own_time_stamp, 7);
  w.course_speed = "GLL/NUL";
  if (!ReadPosition(w)) fix_taken = false;
}

void NmeaParser::Vtg(Work& w, bool fix_taken) {
  if (!fix_taken) {
    w.out.fault = NmeaFault::kNotTaken;
    return;
  }
  w.out.fix_complete = true;
  w.out.log_sentence = true;
  // The waiting record must belong to the same station and be less than 2.2 seconds away: one
  // marked at 100.0 is completed at 101.5 but not at 102.5. A mark of 0 means nothing is waiting.
  const bool pending_here = pending_.index == w.out.index && pending_.mark_s != 0 &&
                            std::abs(w.moment.seconds - pending_.mark_s) < kVtgWindow_s;
  if (!pending_here) return;
  w.scan.NextField();
  // Taken before the next fields are read, so an empty field further on does not count against the
  // course.
  const bool course_error = w.scan.Error();
  const std::string course(w.scan.FieldCut(3));
  // Past the true-course letter and the magnetic course, which receivers often leave empty:
  // only the two fields read can spoil the course and speed.
  for (int k = 0; k < 4; ++k) w.scan.NextField();
  const std::string speed(w.scan.FieldCut(3));
  const bool speed_error = speed.empty() || w.scan.Position() > w.scan.End();
  const std::string text = course_error || speed_error ? "VTG/ERR" : course + "/" + speed;
  if (!course_error && !speed_error) OwnHeading(w, course, speed);
  pending_.record.PutField(45, 7, text);
  // Column 49 is where the speed starts, so "QRT" replaces it and has to be written after the
  // course and speed.
  if (w.own && settings_.qrt) pending_.record.Put(49, "QRT");
  // The finished record stays in pending_ and its mark is not cleared here.
  w.out.update_due = true;
}

void NmeaParser::Hdm(Work& w) {
  w.scan.NextField();
  if (w.scan.Error()) {
    w.out.fault = NmeaFault::kBadPosition;
    return;
  }
  const std::string heading(w.scan.FieldCut(3));
  // Parse takes an HDM only from the own GPS, so the heading always belongs in entry 0, in the
  // course columns.
  tables_.plist[0].Put(45, heading);
  w.out.own_heading_deg = common::ParseNumber(heading);
}

void NmeaParser::OwnHeading(Work& w, std::string_view course, std::string_view speed) {
  constexpr double kMovingSpeed = 2;  // slower, the course of a fix is noise
  // A speed of exactly 2 is still too slow. Both tests for the own station must hold: its callsign
  // and its own receiver.
  if (!w.own || !w.src.own_gps || common::ParseNumber(speed) <= kMovingSpeed) return;
  w.out.own_heading_deg = common::ParseNumber(course);
}

void NmeaParser::Rmc(Work& w) {
  w.out.fix_complete = true;
  w.out.log_sentence = true;
  ReadTime(w);
  w.scan.NextField();
  const bool void_fix = w.scan.Field() == "V";
  // ReadPosition stands first so that it runs for a void fix too; the scanner moves on and the own
  // station still gets its bad position text.
  if (!ReadPosition(w) || void_fix) {
    w.position_error = true;
    return;
  }
  w.scan.NextField();
  const std::string speed(w.scan.FieldCut(3));
  w.scan.NextField();
  const std::string course(w.scan.FieldCut(3));
  // An RMC gives the speed before the course, while the record wants them the other way round.
  w.course_speed = w.scan.Error() ? "NUL/NUL" : course + "/" + speed;
  if (!w.scan.Error()) OwnHeading(w, course, speed);
  w.fix_text = "/good RMC Fix";
}

void NmeaParser::BuildRecord(Work& w) {
  common::Record80& rec = w.out.record;
  rec.Assign(common::PadRight(w.src.callsign, 9));
  rec.PutField(11, 7, w.moment.day_time_field);
  rec.PutField(18, 8, w.stamp);
  rec.PutField(26, 18, w.position);
  rec.PutChar(44, w.symbol);
  rec.PutField(45, 7, w.course_speed);
  if (w.symbol != '\\') {
    rec.Put(52, w.suffix);
    // The suffix has five characters, so the fix text starts at 57. A GGA fix text of 13 then puts
    // the altitude at 70, the column Altitude writes to, and ends it at 78, inside the 79 kept.
    rec.Put(57, w.fix_text + w.altitude);
  }
  rec.PutChar(80, ' ');  // the record is cut to 79 characters
  if (w.own && settings_.qrt) rec.Put(49, "QRT");
  // Replaces the "@" of the stamp, so it must follow the stamp's PutField.
  if (w.suffix == "/raw*") rec.PutChar(18, '/');
}

void NmeaParser::CheckGpsError(Work& w) {
  // A reference latitude of 0 counts as not set, and no check is made.
  if (!settings_.gps_error_check || settings_.reference_lat_deg == 0) return;
  if (w.own) {
    w.out.own_gps_error = TrackOwnGpsError(gps_error_, w.out.record, settings_.reference_lat_deg,
                                           settings_.reference_lon_deg, w.moment.cos_latitude);
  } else {
    w.out.corrected_position = CorrectGpsPosition(gps_error_, w.out.record);
  }
}

NmeaOutcome NmeaParser::Parse(const NmeaSource& source, const NmeaMoment& moment, bool& fix_taken) {
  NmeaOutcome out;
  // The offset counts from 0 and MidFrom from 1.
  const std::string_view sentence = common::MidFrom(source.line, source.offset + 1);
  if (sentence.size() < 7 || sentence[0] != '$') {
    out.fault = NmeaFault::kNotTaken;
    return out;
  }
  if (CheckChecksum(sentence) == ChecksumCheck::kBad) {
    out.fault = NmeaFault::kBadChecksum;
    return out;
  }
  if (!KnownTalker(sentence)) {
    out.fault = NmeaFault::kUnknownTalker;
    return out;
  }
  out.type = std::string(sentence.substr(3, 3));
  const std::string& type = out.type;
  const bool choice_rmc_only = settings_.nmea_sentence_choice == -7;
  const bool choice_gga_only = settings_.nmea_sentence_choice == 7;
  const bool own_call =
      common::TrimRight(tables_.plist[0].Mid(1, 9)) == common::TrimRight(source.callsign);
  // The sentence choice binds only the own station; other callsigns are taken whichever it is. A
  // position already taken blocks further GGA and GLL sentences for everyone.
  const bool takes_position = !fix_taken && (!choice_rmc_only || !own_call);
  const bool taken =
      type == "RMZ" || type == "GLB" || ((type == "GGA" || type == "GLL") && takes_position) ||
      (type == "VTG" && (!choice_rmc_only || !own_call)) ||
      (type == "RMC" && (!choice_gga_only || !own_call)) || (type == "HDM" && source.own_gps);
  // Leaving before FindOrAdd keeps an unwanted sentence from adding a station to the tables.
  if (!taken) {
    out.fault = NmeaFault::kNotTaken;
    return out;
  }
  out.label = moment.heard_text == "LN2:" ? moment.heard_text : type + ":";
  out.index = FindOrAdd(source.callsign, moment, out.label);
  Work w(source, moment, out, sentence);
  w.own = out.index == 0;
  if (source.offset > kRemoteOffset) w.suffix = "/raw*";
  w.symbol = SymbolFor(out.index, source.callsign);

  if (type == "RMZ" || type == "GLB") {
    Altitude(w);
    return out;
  }
  if (type == "GGA") Gga(w, fix_taken);
  if (type == "GLL") Gll(w, fix_taken);
  if (type == "VTG") Vtg(w, fix_taken);
  if (type == "HDM") Hdm(w);
  if (type == "RMC") Rmc(w);
  if (type == "VTG" || type == "HDM") return out;
  if (w.position_error) {
    out.fault = NmeaFault::kBadPosition;
    return out;
  }
  BuildRecord(w);
  // Needs the built record, whose position columns it reads and may rewrite, and must come before
  // the copy into pending_ so that the waiting record is the corrected one.
  CheckGpsError(w);
  out.position = true;
  if (type == "RMC") {
    out.updated = true;
    return out;
  }
  // A record still marked as waiting is handed to the caller before the new one overwrites it;
  // otherwise it would be lost.
  if (pending_.index > -1 && pending_.mark_s != 0) {
    out.held_back = HeldUpdate{pending_.index, pending_.record};
  }
  pending_.record = out.record;
  pending_.index = out.index;
  pending_.mark_s = moment.seconds;
  out.log_sentence = true;
  return out;
}

}  // namespace station::gps
