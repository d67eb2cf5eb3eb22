// The operator's side of the configuration: the SAVE dialogue, the first-run questions of a
// station without a configuration file, and the POSrate questions they end with.
#pragma once

#include <functional>

#include "platform/files/station_dir.h"
#include "station/core/config/config_file.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"

namespace station {

// SETUP "SAVE": asks for the extension, writes the file, keeps the view as the home view.
// Refused (false) while the last-error number of the pass is set; false when writing failed
// (the failure is shown and the old file stays).
bool SaveConfiguration(Screen& screen, const platform::StationDir& dir,
                       const ConfigurationData& state);

// The first-run questions. Uses the clock stamps for the own records; the POSrate questions
// and the cursor placement are the transmit part's and the cursor's.
void FirstRunQuestions(Screen& screen, const ConfigurationData& state, PosRateAsker& pos_rate,
                       OwnPositionSetup& own_position);

// The POSrate questions: the second-port poll period and the GPS/WX/DF transmit period.
void PosRateQuestions(Screen& screen, Settings& settings,
                      const std::function<void()>& position_due_now);

// The TNC and second-port numbers share an interrupt line or a port: no device question.
bool PortsConflict(int tnc_port, int second_port);

}  // namespace station
