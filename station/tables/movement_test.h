// The station update step's position-change test on the tables: PositionChange with the
// station's position filter, noting a changed station that carries the alarm flag.
#pragma once

#include "station/core/links/station_links.h"
#include "station/core/state/settings.h"
#include "station/tables/tables_data.h"

namespace station {

class TableMovementTest final : public MovementTest {
 public:
  // `tables` and `settings` must outlive the test.
  TableMovementTest(Tables& tables, const Settings& settings)
      : tables_(tables), settings_(settings) {}
  // Sets tables.kept.alarm_station when the station's entry carries "A" and it changed.
  bool Moved(int index, const common::Record80& record) override;

 private:
  Tables& tables_;
  const Settings& settings_;
};

}  // namespace station
