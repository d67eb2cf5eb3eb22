// The configuration file "\CFIG77d." + extension: 47 lines of CR LF text in the station
// directory's top. List lines hold comma-separated items (texts in double quotes, numbers in
// their shortest form without a leading blank, flags as -1 and 0); whole lines hold one text.
//
//   line 4:  "COM1:","TNC"
//   line 8:   1200 , Maximum time period between packets
//   line 20: -5,0,-1
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/station_dir.h"
#include "station/state/station_state.h"

namespace station {

inline constexpr int kConfigLines = 47;

// "\CFIG77d." followed by the extension.
std::string ConfigFileName(const Settings& settings);

// The "/XXX" and "/B" switches among the program's extra arguments: "/" followed by "B" alone
// asks for the backup; any other letters (up to three, as typed) are the extension.
void ApplyCommandLine(const std::vector<std::string>& args, Settings& settings);

// The whole file text for the state.
std::string ConfigurationText(const StationState& state);

// Reads the file text into the state, line by line. Columns 11-16 of the own record become
// `day_hour_minute`. A short or damaged text keeps every item read before the problem and
// throws StationError(kInputPastEnd) naming the file and the line.
void ParseConfiguration(std::string_view text, StationState& state,
                        std::string_view day_hour_minute);

// Reads the configuration file; throws StationError(kFileNotFound) when it is missing and the
// errors of ParseConfiguration.
void LoadConfiguration(const platform::StationDir& dir, StationState& state);

// Writes the file through a temporary file renamed over the old one. False (and the old file
// kept) when it could not be written.
bool WriteConfiguration(const platform::StationDir& dir, const StationState& state,
                        std::string& error);

// The host-side name: trailing blanks of the extension dropped, as DOS dropped them, so a file
// saved with the answer "WX" (extension "WX ") is the one "/WX" finds.
std::string HostConfigName(const std::string& dos_name);

}  // namespace station
