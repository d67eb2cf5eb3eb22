// The weather display texts of a station record's weather text (from its symbol column 44):
//
//   "_220/004g005t077r001p000P000h50b09900"
//     wind "220:004 MPH ", temperature "077°F ", rain "0.01in ", pressure "990.0", gust "005"
//
// Characters 2-4 are the wind direction and 6-8 the speed in mph; the other fields are found by
// their letters in the upper-cased text from position 9. A field the report lacks shows blanks
// of its width (the rain field seven, the temperature six), no pressure an empty text and no
// gust "..."; a field cut short by the end of the text is padded, never read past it.
#pragma once

#include <string>
#include <string_view>

namespace station {

inline constexpr char kDegreeSign = static_cast<char>(248);

std::string WindText(std::string_view weather, bool metric);
std::string TemperatureText(std::string_view weather, bool metric);
std::string RainText(std::string_view weather);
std::string PressureText(std::string_view weather);
std::string GustText(std::string_view weather);

}  // namespace station
