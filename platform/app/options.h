// The command line both programs share. Arguments it does not know (the station's "/XXX" and
// "/B" switches, a map name for the editor, other "--" options such as "--decode") are kept in
// `rest`, in order, for the program. Options of our own take their value as the next argument
// or after "=" ("--dir station" or "--dir=station"); an option the program parses from `rest`
// should be written with "=" ("--at=12:00") so its value stays with it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Options {
  std::string dir = ".";                     // --dir: the station directory
  std::string video;                         // --video sdl|headless ("" = choose)
  std::string keys;                          // --keys FILE: scripted keys
  std::string snapshot;                      // --snapshot FILE.png, written at the end
  std::string clock;                         // --clock real|virtual ("" = by video)
  std::map<std::string, std::string> ports;  // --port COM1=DEVICE
  std::string fonts_dir;                     // --fonts DIR (default: the console-data fonts)
  std::string clock_start;                   // --clock-start "YYYY-MM-DD HH:MM:SS" (virtual)
  std::string program;                       // argv[0] without its folder ("kova")
  bool help = false;
  bool version = false;
  std::vector<std::string> rest;
};

// Parses argv; on a bad option returns nothing and sets `error`.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);
std::string OptionsHelp(const std::string& program);

}  // namespace platform
