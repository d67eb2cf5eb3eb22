// Message fields off the air: each input line is "SENDER>INFO" and goes through the message
// handler (messages to the station, acks against queued messages, bulletins, traffic) and the
// destination-field store, on one set of buffers so full tables are reached too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "station/messages/incoming.h"
#include "station/messages/tests/fakes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  station::testing::MessageRig rig;
  rig.msgs.outgoing_count = 3;
  rig.msgs.outgoing[1] = {"To W1ABC    :first one{1", 0, 8};
  rig.msgs.outgoing[2] = {"To W1ABC    :second one{2", 0, 8};
  rig.msgs.outgoing[3] = {"To BLNA     :permanent{3", 0, 8};
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(start, end - start);
    const std::size_t gt = line.find('>');
    const std::string sender = gt == std::string::npos ? "N1FUZ" : line.substr(0, gt);
    const std::string info = gt == std::string::npos ? line : line.substr(gt + 1);
    station::HandleMessage(rig.env, info, sender);
    station::StoreDestinationMessage(rig.env, sender, info);
    start = end + 1;
  }
  return 0;
}
