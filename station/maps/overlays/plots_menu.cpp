/*
 * Asks for one key and hands the choice to the overlays, the DF plots or the grid square plot,
 * which do their own drawing.
 */
#include "station/maps/overlays/plots_menu.h"

#include "station/extras/grid_plot.h"
#include "station/extras/station_extras.h"

namespace station {

void StationPlotsMenu::ShowPlotsMenu() {
  const std::string answer = screen_.AskKey(kPlotsMenuText);
  screen_.BlankRow(screen_.Rows());
  // An empty answer or one of several characters cancels, as does a letter without a case below;
  // the prompt row is already blank by then.
  if (answer.size() != 1) return;
  switch (answer[0]) {
    case 'B':
      overlays_.ShowBorders(false);
      break;
    case 'O':
      overlays_.ShowBorders(true);
      break;
    case 'C':
      overlays_.DrawCapGrid();
      break;
    case 'R':
      overlays_.DrawRangeRings();
      break;
    case 'G':
      PlotGridSquares(screen_, graphics_, view_);
      break;
    case 'D':
      plots_.ShowStrength(StrengthPlot::kAllLevels);
      break;
    case 'H':
      plots_.ShowStrength(StrengthPlot::kHeard);
      break;
    case 'N':
      plots_.ShowStrength(StrengthPlot::kNotHeard);
      break;
    case 'F':
      plots_.ShowFade();
      break;
    case 'P':
      plots_.ShowPhgCircles();
      break;
    default:
      break;
  }
}

}  // namespace station
