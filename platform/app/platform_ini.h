// PLATFORM.INI at the top of the station directory: which host device each COM port is and
// which font files to use.
//   # comment
//   COM1=/dev/ttyUSB0
//   COM2=tcp:192.168.1.20:4001
//   FONT14=/usr/share/consolefonts/cp865-8x14.psf.gz
//   FONT8=fonts/my8x8.psf
//   PASSCODE=12345       the feed server passcode (never shown; without it -1, receive only)
//   WINDOW=960x720        the window's size, kept by the program when the window changed
// Keys are matched in any case; a relative font path is taken from the station directory.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct PlatformIni {
  std::map<std::string, std::string> ports;  // "COM1" -> device
  std::string font14;
  std::string font8;
  std::string passcode;  // empty: none
  int window_width = 0;  // 0: no WINDOW line
  int window_height = 0;
  std::vector<std::string> warnings;  // lines that were not understood ("line 3: ...")
};

PlatformIni ParsePlatformIni(std::string_view text);

// "WIDTHxHEIGHT" with each between 320 and 16384; false for anything else.
bool ParseWindowSize(std::string_view text, int& width, int& height);
// The file's text with its WINDOW line set to the size (added at the end when it had none);
// every other line is kept as it was.
std::string WithWindowSize(std::string_view text, int width, int height);

}  // namespace platform
