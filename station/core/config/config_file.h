// The configuration file "\CFIG77d." + extension: 47 lines of CR LF text in the station
// directory's top. List lines hold comma-separated items (texts in double quotes, numbers in
// their shortest form without a leading blank, flags as -1 and 0); whole lines hold one text.
//
//   line 4:  "COM1:","TNC"
//   line 8:   1200 , Maximum time period between packets
//   line 20: -5,0,-1
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/station_dir.h"
#include "station/core/state/clock_stamps.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/saved_view.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/tables/tables_data.h"

namespace station {

inline constexpr int kConfigLines = 47;

// The map view's centre and range and the views kept beside it (the map view itself belongs
// to the maps).
struct ConfiguredView {
  double& centre_latitude;
  double& centre_longitude;
  double& range;
  std::array<SavedView, 10>& saved_views;
  SavedView& home_view;
};

// What the configuration file and its dialogues read and write.
struct ConfigurationData {
  Settings& settings;
  Tables& tables;  // the own lines: entry 0 of the P-List and of the LATEST list
  ConfiguredView view;
  ClockStamps& stamps;
  ScreenState& screen;
  LoopState& loop;
};

// "\CFIG77d." followed by the extension.
std::string ConfigFileName(const Settings& settings);

// True for an extension of one to three letters and digits (the only ones a file name takes).
bool IsExtensionText(std::string_view text);
// True for "/" followed by one to three letters and digits: what `kova --decode` takes as a
// switch rather than as an absolute file name.
bool IsSlashSwitch(std::string_view arg);

// The "/XXX" and "/B" switches among the program's extra arguments: "/" followed by "B" alone
// asks for the backup; any other letters (up to three, as typed) are the extension. An argument
// whose first three characters after the "/" are not all letters and digits is no switch.
void ApplyCommandLine(const std::vector<std::string>& args, Settings& settings);

// The whole file text for the state.
std::string ConfigurationText(const ConfigurationData& state);

// Reads the file text into the state, line by line. Columns 11-16 of the own record become
// `day_hour_minute`. A short or damaged text keeps every item read before the problem and
// throws StationError(kInputPastEnd) naming the file, the line and what is wrong
// ("CFIG77d.KOV is damaged at line 13 (not a number)").
void ParseConfiguration(std::string_view text, const ConfigurationData& state,
                        std::string_view day_hour_minute);

// Reads the configuration file; throws StationError(kFileNotFound) when it is missing and the
// errors of ParseConfiguration.
void LoadConfiguration(const platform::StationDir& dir, const ConfigurationData& state);

// Writes the file through a temporary file renamed over the old one. False (and the old file
// kept) when it could not be written.
bool WriteConfiguration(const platform::StationDir& dir, const ConfigurationData& state,
                        std::string& error);

// Where a damaged configuration file is kept before the first-run questions replace it.
inline constexpr const char* kDamagedConfigName = "BAKS\\CFIG77d.BAD";

// Keeps the text of the damaged configuration file as kDamagedConfigName and returns the
// notice for the operator: `damage` (the parse error's detail), what happens next and where
// the old file is (or why it could not be kept).
std::string KeepDamagedConfiguration(const platform::StationDir& dir, const Settings& settings,
                                     const std::string& damage);

// The host-side name: trailing blanks of the extension dropped, as DOS dropped them, so a file
// saved with the answer "WX" (extension "WX ") is the one "/WX" finds.
std::string HostConfigName(const std::string& dos_name);

}  // namespace station
