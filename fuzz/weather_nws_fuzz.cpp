// An NWS observations or positions file as the operator fetched it: every line parsed and applied
// to an NWS station's record and latest entry, and the whole file into a P-List of NWS stations.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/fixed_text.h"
#include "common/text_lines.h"
#include "station/weather/nws_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  common::Record80 record("KDCA     >251100 *251100/3851.  N/07702.  WW NWS in Washington");
  common::Record80 latest("KDCA      251100 *251100/NWS");
  for (const std::string_view line : common::SplitTextLines(text)) {
    station::NwsWeatherColumns(line);
    station::ApplyNwsObservation(line, record, latest);
  }
  static station::Tables tables = [] {
    station::Tables t;
    t.plist[1].Assign("KDCA     >251100 *251100/3851.  N/07702.  WW NWS in Washington");
    t.plist[2].Assign("KBWI     >251100 *251100/3911.  N/07640.  WW NWS in Baltimore");
    t.p_count = 2;
    return t;
  }();
  station::ApplyNwsObservations(text, tables);
  // The same bytes as a positions file, shown (never kept) around two centres.
  station::LoadNwsPositions(text, {39, 77, 256}, {"251200 ", "251200"}, false, tables);
  station::LoadNwsPositions(text, {-33, -151, 32}, {}, false, tables);
  return 0;
}
