// The command line both programs share. The program's own arguments (the station's "/XXX" and
// "/B" switches, a map name for the editor, the options it declares such as "--decode") are
// kept in `rest`, in order, for the program; an option neither knows is refused. Every option
// takes its value as the next argument or after "=" ("--dir station", "--dir=station",
// "--at 12:00", "--at=12:00"); in `rest` a program option and its value are two arguments.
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
  bool dir_given = false;                    // --dir was on the command line
  bool verbose = false;                      // --verbose: the libraries' own messages too
  bool help = false;
  bool version = false;
  std::vector<std::string> rest;
};

// The options a program reads from `rest`: flags, and options that take a value.
struct ProgramOptions {
  std::vector<std::string> flags;
  std::vector<std::string> with_value;
};

// Parses argv; on a bad or unknown option returns nothing and sets `error`. Arguments that do
// not begin with "-" (and "-" alone) go to `rest`.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error,
                                    const ProgramOptions& program = {});
std::string OptionsHelp(const std::string& program);

}  // namespace platform
