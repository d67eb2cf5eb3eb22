// The NMEA parser: one GGA, GLL, RMC, VTG, HDM or altitude sentence of the own GPS or of
// another station becomes an 80-character station record, applied at once (RMC) or held back
// as the PendingOwnUpdate so that a VTG that follows can add the course and speed (GGA, GLL).
//
//   $GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47
//   N0CALL    251230 @251235z4807.03N/01131.00E>GGA/NUL/KOVA/good GGA FIX/A=001789
//
// Nothing in a sentence is trusted: a bad checksum, an unknown talker or a cut-short field is
// a fault of the outcome, never a crash, and nothing reads past the sentence.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "platform/clock/clock.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/settings.h"
#include "station/gps/gps_error.h"
#include "station/tables/tables_data.h"

namespace station::gps {

struct NmeaSource {
  std::string_view line;      // the line that holds the sentence
  long offset = 0;            // characters before its "$" (0 for a line from the GPS)
  std::string_view callsign;  // the station the sentence describes
  bool own_gps = false;       // from the own GPS: only it may set the clock or the heading
  bool time_sync_requested = false;
};

// The moment the sentence is parsed.
struct NmeaMoment {
  platform::DateTime pc;
  double seconds = 0;               // since midnight
  std::string day_time_field;       // "DDHHMM ", columns 11-17
  std::string own_time_stamp;       // "DDHHMMz" or "DDHHMM/"
  std::string heard_text = "Hrd:";  // "LN2:" keeps the label
  double cos_latitude = 1;          // the map's longitude scale factor (the GPS error check)
};

enum class NmeaFault {
  kNone,
  kBadChecksum,
  kUnknownTalker,
  kBadPosition,  // a field error in the position, or RMC status "V"
  kNotTaken,     // a sentence this station does not take now (a second GGA, a lone VTG, ...)
};

struct HeldUpdate {
  int index = -1;
  common::Record80 record;
};

struct NmeaOutcome {
  std::string type;   // "GGA", "RMC", ...
  std::string label;  // the heard text after the sentence
  NmeaFault fault = NmeaFault::kNone;
  int index = -1;                       // the station's P-List index
  bool position = false;                // a position was taken and `record` built
  common::Record80 record;              // the new record (RMC: apply now; GGA/GLL: now pending)
  bool updated = false;                 // apply `record` to `index` now
  bool fix_complete = false;            // RMC, or VTG after GGA/GLL: the burst may stop
  bool update_due = false;              // the PendingOwnUpdate is complete: apply it now
  std::optional<HeldUpdate> held_back;  // an older pending update the new one replaced
  std::optional<double> clock_correction_s;
  std::string bad_position_text;  // the own station's unreadable position ("BAD NMEA L/L: ")
  bool log_sentence = false;      // write the sentence to the NMEA log
  // The GPS error check: the own fix against the reference, or the position another
  // station's record was corrected to.
  std::optional<OwnGpsErrorResult> own_gps_error;
  std::optional<RecordPosition> corrected_position;
  // The own vehicle's new heading, degrees: an HDM, or the course of a VTG or RMC above 2 knots,
  // from the own GPS only.
  std::optional<double> own_heading_deg;
};

class NmeaParser {
 public:
  // `gps_error` is the running error of the GPS error check.
  NmeaParser(Tables& tables, PendingOwnUpdate& pending, const Settings& settings,
             GpsError& gps_error)
      : tables_(tables), pending_(pending), settings_(settings), gps_error_(gps_error) {}

  // `fix_taken` is the burst's: a GGA or GLL position was taken already.
  NmeaOutcome Parse(const NmeaSource& source, const NmeaMoment& moment, bool& fix_taken);

 private:
  struct Work;
  int FindOrAdd(std::string_view callsign9, const NmeaMoment& moment, std::string& label);
  char SymbolFor(int index, std::string_view callsign9) const;
  void Altitude(Work& w);
  void Gga(Work& w, bool& fix_taken);
  void Gll(Work& w, bool& fix_taken);
  void Vtg(Work& w, bool fix_taken);
  void Hdm(Work& w);
  void Rmc(Work& w);
  bool ReadPosition(Work& w);
  void ReadTime(Work& w);
  void BuildRecord(Work& w);
  void CheckGpsError(Work& w);
  void OwnHeading(Work& w, std::string_view course, std::string_view speed);

  Tables& tables_;
  PendingOwnUpdate& pending_;
  const Settings& settings_;
  GpsError& gps_error_;
};

// The SSID symbol of a callsign ("N0CALL-9" -> 'S'): SSID 1-15 picks from `ssid_symbols`,
// anything else (none, 0, above 15, not a number) gets "/".
char SsidSymbol(std::string_view callsign, std::string_view ssid_symbols);

// "/A=" and the altitude in whole feet, zero-filled to 6 characters.
std::string AltitudeText(std::string_view value, std::string_view unit);

}  // namespace station::gps
