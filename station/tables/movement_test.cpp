/*
 * Asks PositionChange whether a report changes its stored entry, so it must run before that entry
 * is overwritten.
 */
#include "station/tables/movement_test.h"

#include "station/tables/station_tables.h"

namespace station {

bool TableMovementTest::Moved(int index, const common::Record80& record) {
  const ChangeTest change = PositionChange(tables_, index, record, settings_.position_filter);
  if (change.alarm) tables_.kept.alarm_station = index;
  return change.moved;
}

}  // namespace station
