// Bytes from a serial line into the terminal view (what a TNC or device sends while a terminal
// is open) and into the stand-in TNC (what a program writes to it), and the play-file reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "station/ports/devices/play_script.h"
#include "station/ports/devices/sim_tnc.h"
#include "station/ports/terminal_view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int rows = 1 + data[0] % 50;

  station::TerminalView view(rows, [](int, std::string_view) {});
  view.Write(bytes);
  view.Backspace();

  tncsim::SimOptions options;
  options.play = tncsim::ParsePlayScript(bytes);
  options.loop = (data[0] & 1) != 0;
  options.echo = (data[0] & 2) != 0;
  std::size_t recorded = 0;
  tncsim::SimTnc tnc(options, [&](const std::string& line) { recorded += line.size(); });
  double t = 86390;  // across midnight
  for (std::size_t i = 0; i < bytes.size(); i += 7) {
    tnc.Receive(bytes.substr(i, 7), t);
    t += 0.7;
    if (t >= 86400) t -= 86400;
    tnc.TakeOutput(t);
  }
  return 0;
}
