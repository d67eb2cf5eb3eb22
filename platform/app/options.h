// The command line both programs share. Arguments it does not know (the station's "/XXX" and
// "/B" switches, a map name for the editor) are kept in `rest` for the program.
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
  bool help = false;
  bool version = false;
  std::vector<std::string> rest;
};

// Parses argv; on a bad option returns nothing and sets `error`.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);
std::string OptionsHelp(const std::string& program);

}  // namespace platform
