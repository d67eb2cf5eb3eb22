// `kova --decode`: the batch decoder, with the station's own configuration (the "/XXX" switch
// names it) when the station directory has one.
#include <iostream>
#include <string>
#include <vector>

#include "station/app/wiring.h"
#include "station/decode/batch/batch_decode.h"

namespace station::app {

int DecodeCommand(const platform::Options& options) {
  std::vector<std::string> switches;
  for (const std::string& arg : options.rest) {
    if (!arg.empty() && arg[0] == '/') switches.push_back(arg);
  }
  return RunDecodeCommand(options, std::cin, std::cout, std::cerr, ConfigurationLoader(switches));
}

}  // namespace station::app
