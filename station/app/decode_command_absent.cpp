// `kova --decode` in a build without the batch decoder.
#include <iostream>

#include "station/app/wiring.h"

namespace station::app {

int DecodeCommand(const platform::Options&) {
  std::cerr << "decode: not available\n";
  return 2;
}

}  // namespace station::app
