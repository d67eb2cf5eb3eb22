// The station's DF part: the DF unit on the second port (or sharing the TNC port) read into the
// own record's DF report, and the operator's entries of the INPUTS menu: a DF bearing (or an
// omni report with its signal strength), the power, height and gain, the vehicle heading.
//
//   poll, Doppler lines "%040\r%051\r", heading 10   ->  own record from column 52
//                                                       "/055/007/DSInc DF"
//   INPUTS D "270M", variation -10, quality ENTER     ->  "/260/938/DFreport" at range 8
//   INPUTS P ENTER ENTER ENTER ENTER                  ->  "PHG3130/" in columns 45-52
#pragma once

#include <string>

#include "platform/clock/clock.h"
#include "station/core/links/command_links.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/df/df_bearing.h"
#include "station/df/df_state.h"
#include "station/df/phg_text.h"
#include "station/maps/map_view.h"
#include "station/tables/tables_data.h"
#include "station/transmit/transmit_env.h"
#include "station/transmit/transmit_state.h"

namespace station {

// What the DF part reads and writes of the others' state.
struct DfEnv {
  DfState& df;
  Settings& settings;  // the unit type, poll period, magnetic variation, position rate
  Tables& tables;      // the own record (P-List entry 0)
  LoopState& loop;     // WorkRecord, filled by a poll
  TransmitState& transmit;
  const MapView& view;        // the display range gives the range digit of an entry
  const ScreenState& screen;  // the own symbol is redrawn only on the map
};

inline constexpr std::string_view kDfBearingPrompt =
    "DF Bearing (0=OMNI, 360=N. End with R if Relative, M if Mag)";
inline constexpr std::string_view kHeadingPrompt = "Your Vehicle heading (End with M for magnetic)";
inline constexpr std::string_view kDfSetupMenu = "DF SETUP:   DFSP,  dfJr,  MAGvar";

class StationDf final : public DfReader, public DfInputs {
 public:
  // `own_symbol` redraws the own station after an entry; all must outlive the DF part.
  StationDf(DfEnv env, Screen& screen, PortLink& ports, platform::Clock& clock,
            TransmitServices& own_symbol);

  // --- DfReader: one poll of the unit into WorkRecord ---
  void ReadDf() override;
  void DfBearingFromDsr() override;

  // --- DfInputs ---
  void EnterDfBearing() override;
  // The same questions for any record (the object editor's "\\" objects).
  enum class DfEntry { kNothing, kOmni, kBearing };
  DfEntry AskDfBearing(common::Record80& record);
  void EnterDfBearingInto(common::Record80& record) override { AskDfBearing(record); }
  void EnterPowerHeightGain() override;
  void EnterOwnHeading() override;

  // A DFjr bearing that arrived among the TNC's lines: the three digits and the quality
  // character; written into `record` as the own DF report.
  void DfjrBearing(common::Record80& record, std::string_view bearing, char quality);

  // SETUP "DF...": D switches the unit sharing the TNC port's DSR line (DFSP) on or off, J a
  // DFjr on the TNC port, M asks for the magnetic variation.
  void ShowDfSetupMenu();

  // The hour tick's check: three hours after a typed bearing the own record says it is gone.
  void BeamHeadingStep();

 private:
  void ReadUnit(platform::SerialPort& port);
  void EmptyFloodedPort(platform::SerialPort& port);
  DfSums ReadDopplerLines(platform::SerialPort& port, double& f);
  void TakeFix(const DfFix& fix, std::string_view source);
  void EnterOmni(common::Record80& own);
  PhgDigits AskHeightGainDirection(PhgDigits digits);
  void OwnChanged();
  double Now() const { return clock_.SecondsSinceMidnight(); }

  DfEnv env_;
  Screen& screen_;
  PortLink& ports_;
  platform::Clock& clock_;
  TransmitServices& own_symbol_;
  std::string partial_;
};

}  // namespace station
