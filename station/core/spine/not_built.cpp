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

namespace {

std::string PageName(char letter) {
  switch (letter) {
    case 'A':
      return "The ALL page";
    case 'P':
      return "The POSITS page";
    case 'L':
      return "The LATEST page";
    case 'H':
      return "The HEARD LOG page";
    case 'D':
      return "The DIGIPEATERS page";
    default:
      return "The list pages";
  }
}

}  // namespace

void NotBuiltListPages::ShowPage(char letter) {
  notice_.Show(PageName(letter));
}

void NotBuiltCursor::MoveCursor(int, int) {
  notice_.Show("The map cursor");
}

void NotBuiltCursor::CursorToCentre() {
  notice_.Show("The map cursor");
}

void NotBuiltCursor::Enter() {
  notice_.Show("The station options");
}

void NotBuiltCursor::StepStation(char) {
  notice_.Show("Stepping through the stations");
}

void NotBuiltCursor::GoToTracked() {
  notice_.Show("Going to the tracked station");
}

void NotBuiltCursor::FitAllStations() {
  notice_.Show("Zoom to fit all stations");
}

bool NotBuiltCursor::MoveHookedStation() {
  notice_.Show("Moving a hooked station");
  return false;
}

void NotBuiltCursor::FindStation() {
  notice_.Show("OPERATIONS \"Find\"");
}

void NotBuiltCursor::ShowStation(int) {
  notice_.Show("The station display");
}

void NotBuiltCursor::CentreOnStation(int) {
  notice_.Show("Centring the map on a station");
}

void NotBuiltBorders::HalveBorderMapSize() {
  notice_.Show("The border map size");
}

void NotBuiltBorders::DoubleBorderMapSize() {
  notice_.Show("The border map size");
}

void NotBuiltSelectedOutput::SendSelectedStationNmea(int index) {
  if (index >= 0) notice_.Show("The selected station's NMEA output");
}

void NotBuiltObjectEditor::AddObject() {
  notice_.Show("INPUTS \"AddOBJ\"");
}

void NotBuiltObjectEditor::EnterOwnPosition() {
  notice_.Show("INPUT MY \"Posit\"");
}

void NotBuiltDfInputs::EnterDfBearing() {
  notice_.Show("INPUTS \"DF\"");
}

void NotBuiltDfInputs::EnterPowerHeightGain() {
  notice_.Show("INPUTS \"PwrHtGain\"");
}

void NotBuiltDfInputs::EnterOwnHeading() {
  notice_.Show("INPUT MY \"Heading\"");
}

void NotBuiltQuerySender::AskRadiusQuery() {
  notice_.Show("OPERATIONS \"Query\"");
}

}  // namespace station
