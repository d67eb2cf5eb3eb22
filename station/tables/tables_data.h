// The station tables: P-List, LATEST, paths, ALL, HEARD LOG, object timers.
#pragma once

namespace station {

struct Tables {};

}  // namespace station
