// The TLM page: any ALL-list lines and definition messages (both come from the air) give
// rows on the screen and nothing outside it. Lines alternate between the ALL list, the traffic
// log and the outgoing messages; the first byte picks the number of text rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "station/telemetry/telemetry_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int rows = (data[0] & 1) != 0 ? 43 : 25;
  station::Tables tables;
  station::MessageState messages;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t start = 0;
  int n = 0;
  while (start <= bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string line(bytes.substr(start, end - start));
    start = end + 1;
    switch (n++ % 3) {
      case 0:
        if (tables.all_count < station::kMaxEntries)
          tables.all[static_cast<std::size_t>(++tables.all_count)].Assign(line);
        break;
      case 1:
        messages.traffic[static_cast<std::size_t>(1 + n % station::kTrafficLines)].Assign(line);
        break;
      default:
        if (messages.outgoing_count < station::kMaxOutgoing)
          messages.outgoing[static_cast<std::size_t>(++messages.outgoing_count)].text = line;
    }
  }
  for (const station::PageRow& row :
       station::TelemetryPageRows(tables, station::ReadDefinitions(messages), rows)) {
    if (row.row < 1 || row.row > rows - 2 || row.column < 1) std::abort();
  }
  return 0;
}
