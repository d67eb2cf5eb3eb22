// The GPS error check against a surveyed reference position (MODES "P"). The own station's
// fixes keep a running error per axis; another station's positions are corrected by that error,
// as a differential correction from the reference station.
//
//   reference 39 00.00N 077 00.00W, own fix 3900.06N/07700.00W: the latitude error halves
//   towards -0.001 degrees, past 100 yards (0.0008 degrees) after two fixes.
#pragma once

#include <optional>

#include "common/fixed_text.h"

namespace station::gps {

inline constexpr double kGpsErrorWarning_deg = 0.0008;  // about 100 yards of latitude
inline constexpr double kGpsErrorReset_deg = 0.002;     // beyond this an axis starts again
inline constexpr double kGpsErrorUnit_deg = 0.00016;    // the unit the errors are shown in
inline constexpr double kGpsErrorLarge_units = 10;      // shown as numbers beyond this

// The running error, reference minus measured, degrees (longitude positive west).
struct GpsError {
  double lat_deg = 0;
  double lon_deg = 0;
};

struct OwnGpsErrorResult {
  bool warning = false;  // an axis beyond 100 yards
  double lat_units = 0;  // the errors after the check, in units of 0.00016 degrees
  double lon_units = 0;
  bool large = false;  // either error beyond 10 units (by magnitude)
};

// The position of columns 26-43 ("DDMM.mmN/DDDMM.mmW") in degrees, longitude positive west;
// nothing when the columns do not hold one.
struct RecordPosition {
  double lat_deg = 0;
  double lon_deg = 0;
};
std::optional<RecordPosition> PositionOfRecord(const common::Record80& record);

// The own station's fix: the running error moves halfway to this fix's error. Thresholds
// compare magnitudes, so an error south or east counts as one north or west does.
// `cos_latitude` is the map's longitude scale factor. Nothing for a record without a position.
std::optional<OwnGpsErrorResult> TrackOwnGpsError(GpsError& error, const common::Record80& record,
                                                  double reference_lat_deg,
                                                  double reference_lon_deg, double cos_latitude);

// Another station's fix corrected by the running error: columns 26-43 rewritten (the symbol
// table character at 34 kept); the corrected position, or nothing when the record has none.
std::optional<RecordPosition> CorrectGpsPosition(const GpsError& error, common::Record80& record);

}  // namespace station::gps
