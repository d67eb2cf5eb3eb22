#include "station/core/spine/not_built.h"

namespace station {

void NotBuiltNotice::Show(const std::string& entry) {
  if (!shown_.insert(entry).second) return;
  screen_.ShowStatusWarning(" " + entry + " is not built yet", colour::kRed);
}

NmeaResult NotBuiltGps::ParseNmea(const std::string&, const std::string&) {
  notice_.Show("GPS input");
  return NmeaResult{};
}

void NotBuiltGps::SatelliteViewLine(const std::string&) {
  notice_.Show("The satellite view");
}

void NotBuiltGps::SatelliteViewPoll() {
  notice_.Show("The satellite view");
}

void NotBuiltGps::StreetOutput() {
  notice_.Show("Street-map output");
}

void NotBuiltWeather::ReadWeather() {
  notice_.Show("Weather station input");
}

void NotBuiltDf::ReadDf() {
  notice_.Show("DF unit input");
}

void NotBuiltDf::DfBearingFromDsr() {
  notice_.Show("DF bearings on the TNC port");
}

void NotBuiltBackup::LoadBackup(const std::string&) {
  notice_.Show("Backup reload");
}

bool NotBuiltBackup::SaveOnQuit() {
  notice_.Show("Backup save");
  return true;
}

void NotBuiltOwnPosition::RebuildOwnPositionLists() {
  notice_.Show("The own position lists");
}

void NotBuiltOwnPosition::PlaceCursor() {
  notice_.Show("The map cursor");
}

std::string NotBuiltMouse::MouseToKey(const platform::MouseState& mouse) {
  if (mouse.buttons != 0) notice_.Show("Mouse commands");
  return {};
}

void NotBuiltPlots::ShowPlotsMenu() {
  notice_.Show("The PLOTS menu");
}

}  // namespace station
