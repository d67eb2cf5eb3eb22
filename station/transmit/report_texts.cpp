/*
 * Cuts the texts of the station's reports out of fixed columns of its 80-column records, and
 * writes fresh times into the own record.
 */
#include "station/transmit/report_texts.h"

#include "common/basic_string.h"

namespace station {

std::string PositionReportText(const common::Record80& own_record) {
  return std::string(own_record.From(18));
}

std::string StatusReportText(const common::Record80& status_line) {
  return std::string(status_line.From(18));
}

std::string SpaceStatusText(const common::Record80& own_record,
                            const common::Record80& status_line) {
  std::string text = "]";
  text += own_record.At(44);
  text += "[";
  text += status_line.From(26);
  return text;
}

std::string ObjectReportText(const common::Record80& entry) {
  std::string text(entry.Mid(1, 9));
  // A live object's "+" goes out as "*"; the killed mark stays "_".
  text += entry.At(18) == '_' ? '_' : '*';
  text += entry.From(19);
  return text;
}

std::string BeaconTextCommand(const std::string& position_text) {
  // "@151230/3850.00N" gives "BT /151230/3850.00N".
  return "BT /" + std::string(common::TrimRight(common::MidFrom(position_text, 2)));
}

std::string PingText(const std::string& last_path_sent) {
  return "Ping! (test pkt" + last_path_sent + ")";
}

void RefreshOwnTimeStamp(common::Record80& own_record, const ClockStamps& stamps) {
  // Six columns only: column 17 keeps its content, and 18-25 become, for example, "@151230z".
  own_record.PutField(11, 6, stamps.day_hour_minute);
  own_record.PutChar(18, '@');
  own_record.PutField(19, 7, stamps.time_stamp);
}

}  // namespace station
