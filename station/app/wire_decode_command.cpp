// `kova --decode`: the batch decoder, with the station's own configuration (the "/XXX" switch
// names it) when the station directory has one.
#include <iostream>

#include "station/app/wiring.h"
#include "station/decode/batch/batch_decode.h"

namespace station::app {

int DecodeCommand(const platform::Options& options) {
  return RunDecodeCommand(options, std::cin, std::cout, std::cerr,
                          ConfigurationLoader(DecodeSwitches(options.rest)));
}

}  // namespace station::app
