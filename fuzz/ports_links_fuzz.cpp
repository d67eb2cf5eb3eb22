// Bytes off a KISS line into the frame decoder and the AX.25 reader, the same bytes as a play
// file's monitor line, and as what a feed server sends. A frame the encoder makes must read
// back as the line it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/virtual/virtual_clock.h"
#include "platform/serial/fake/fake_serial_port.h"
#include "station/ports/devices/feed_port.h"
#include "station/ports/devices/kiss_frame.h"

namespace {

void Frames(std::string_view bytes, std::size_t chunk) {
  links::KissDecoder decoder;
  links::FrameCounts counts;
  std::vector<links::KissFrame> frames;
  for (std::size_t i = 0; i < bytes.size(); i += chunk) {
    decoder.Feed(bytes.substr(i, chunk), frames);
  }
  for (const links::KissFrame& frame : frames) links::MonitorLineOf(frame, counts);
  links::DecodeAx25(bytes);
}

void RoundTrip(std::string_view line) {
  const std::optional<links::UiFrame> frame = links::ParseMonitorLine(line);
  if (!frame) return;
  const std::optional<std::string> bytes = links::EncodeUiFrame(*frame);
  if (!bytes) std::abort();  // a frame the parser accepted must encode
  links::KissDecoder decoder;
  std::vector<links::KissFrame> frames;
  decoder.Feed(links::KissEncode(*bytes), frames);
  links::FrameCounts counts;
  if (frames.size() != 1) std::abort();
  const std::optional<std::string> back = links::MonitorLineOf(frames[0], counts);
  if (!back || *back != links::MonitorLine(*frame)) std::abort();
}

void Feed(std::string_view bytes) {
  platform::VirtualClock clock(platform::DateTime{2026, 6, 1, 23, 59, 0});
  platform::SerialSettings settings;
  auto line = std::make_shared<platform::FakeSerialLine>();
  links::FeedPort port(std::make_unique<platform::FakeSerialPort>("COM1:", settings, line),
                       {"127.0.0.1:1", ""}, "", "7.7e", settings, clock);
  port.Write("\x03MYCALL N0CALL\rconv\r");
  for (std::size_t i = 0; i < bytes.size(); i += 13) {
    line->Queue(std::string(bytes.substr(i, 13)));
    clock.Advance(7);  // across midnight, and past the silence limit now and then
    port.Read(port.Waiting());
  }
  port.LinkReport();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  Frames(bytes, 1 + data[0] % 64);
  RoundTrip(bytes);
  Feed(bytes);
  return 0;
}
