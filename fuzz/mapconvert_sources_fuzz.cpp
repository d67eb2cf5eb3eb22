// The map converter's readers of outside data: the city placemark cache, zone1970.tab and the
// .PNT outline files, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/mapconvert/geodata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  for (const mapconvert::City& city : mapconvert::ParseCityCache(bytes, error)) {
    (void)mapconvert::LabelName(city.name);
  }
  for (const mapconvert::City& city : mapconvert::ParseZoneTab(bytes)) {
    (void)mapconvert::LabelName(city.name);
  }
  (void)mapconvert::ParsePnt(bytes);
  return 0;
}
