/*
 * Turns the operator's answer into query text and queues it through the settings. AskRadiusQuery
 * judges the answer by its number, builds either an area query around the cursor or a query
 * addressed to one station, then sets the repeat count. A new query overwrites the text of one
 * still queued.
 */
#include "station/decode/query_sender.h"

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station {
namespace {

using common::FormatNumber;
using common::Left;
using common::PadRight;

// A number cut or padded to a field of `width` characters.
std::string Field(double value, long width) {
  return std::string(Left(PadRight(FormatNumber(value), static_cast<size_t>(width)), width));
}

}  // namespace

double DefaultQueryRadius(bool hf) {
  return hf ? 4096 : 64;
}

std::string AreaQueryText(double latitude, double longitude_west, double radius_miles) {
  // The query carries longitude east positive, hence the sign change; the radius comes last and
  // needs no fixed width.
  return "?KOVA?" + Field(latitude, 6) + "," + Field(-longitude_west, 7) + "," +
         FormatNumber(radius_miles);
}

bool AnswerIsRadius(std::string_view answer, double number) {
  if (answer.empty()) return true;
  // "50" needs at least 10 and passes; "4X1AB" needs 40, so its leading 4 fails.
  return number >= 10 * (static_cast<double>(answer.size()) - 1);
}

void QuerySenderDialog::AskRadiusQuery() {
  const double radius = DefaultQueryRadius(settings_.hf);
  std::string typed = "Enter Query radius in miles (" + FormatNumber(radius) + ") or Callsign";
  std::string answer;
  double number = radius;
  screen_.AskLine(typed, answer, number);
  settings_.query_text = AnswerIsRadius(answer, number)
                             ? AreaQueryText(cursor_.latitude, cursor_.longitude_west, number)
                             : StationQuery(answer);
  settings_.general_queries_queued = kQueryRepeats;
}

std::string QuerySenderDialog::StationQuery(const std::string& callsign) {
  std::string query = "?KOVA?";
  const std::string key = screen_.AskKey(kQueryTypeMenu);
  // A key outside these and "S" leaves the general "?KOVA?".
  if (key == "P" || key == "M" || key == "O" || key == "D") {
    query = "?KOVA" + key;
  } else if (key == "S") {
    query = "?KOVAS " + screen_.AskText("Enter station or object to query " + callsign + " for");
  }
  // Padding to nine puts the ":" at character 10, where the report table recognises a message.
  return PadRight(Left(callsign, 9), 9) + ":" + query;
}

}  // namespace station
