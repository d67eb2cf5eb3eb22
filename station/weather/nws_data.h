// NWS hourly observations ("NWSDATA.TXT"): one line per station, its weather read from the
// fields after the first three "/".
//
//   "KDCA 251152Z 1152 ...  /M02/M08/2712G18KT 014 ..."  (the layout the parser relies on:
//   columns 1-4 the identifier, 8-11 the time, then temperature / dew point / wind)
//
// Lines come from a file the operator fetched: a line with fewer than three "/" is skipped,
// every field is read with bounded column reads, and impossible values mark the station
// "NWS Wx garbled..." instead of showing them as weather.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "station/tables/tables_data.h"

namespace station {

// The weather columns 45-77 of an NWS station's record for one observation line; nothing for
// a line that cannot be one.
std::optional<std::string> NwsWeatherColumns(std::string_view line);

// Writes one observation into a station record (time into columns 21-24, weather from column
// 45) and its latest-list entry. False when the line is skipped.
bool ApplyNwsObservation(std::string_view line, common::Record80& record, common::Record80& latest);

// Every line of an observations file into the first matching station (the first four
// characters of the identifier) from the first NWS station ("W" in column 44) of the P-List
// on. Only entries 1 to the P count are touched, never the own entry or the scratch entry.
// Returns how many lines were applied.
int ApplyNwsObservations(std::string_view text, Tables& tables);

// NWS station positions ("SYSTEM\NWSposns.dat"): columns 1-5 the identifier, 8-11 the
// latitude DDMM, 13-17 the longitude DDDMM, 20 on the name.
//
//   "KDCA   3851 07702  Washington National"
struct NwsWindow {
  double centre_latitude = 0;
  double centre_longitude = 0;  // positive west
  double range_miles = 32;      // clamped to 32-256
};
struct NwsStamps {
  std::string received_time;  // DDHHMM and a blank, columns 11-17
  std::string day_hour_minute;
};
// The stations inside the window (a coarse text comparison of the bounds with the file's
// fields) become P-List and latest entries: kept (NWS-A, added after the last entry while
// there is room below the scratch entry) or only shown (NWS-S, all in the entry after the
// last, not counted). Returns the P-List indices written, in file order.
std::vector<int> LoadNwsPositions(std::string_view text, const NwsWindow& window,
                                  const NwsStamps& stamps, bool keep, Tables& tables);

// The same a line at a time, so each station can be drawn as it loads: the window's bounds as
// the file's text fields, and one line of the file.
struct NwsBounds {
  std::string lat_low, lat_high, lon_low, lon_high;
};
NwsBounds NwsWindowBounds(const NwsWindow& window);
struct NwsPositionResult {
  std::optional<int> index;  // the P-List entry written
  bool table_full = false;   // no room below the scratch entry: the load ends
};
NwsPositionResult LoadNwsPosition(std::string_view line, const NwsBounds& bounds,
                                  const NwsStamps& stamps, bool keep, Tables& tables);

}  // namespace station
