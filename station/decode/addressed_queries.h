// Queries addressed to this station: a message whose text is "?KOVA" and a type letter.
//
//   N3XBF>KOVA:N0DEMO   :?KOVA?         the own reports come forward (no random delay)
//   N3XBF>KOVA:N0DEMO   :?KOVAD         which stations this station hears direct
//   N3XBF>KOVA:N0DEMO   :?KOVAS W3X     the stations and objects whose callsign starts W3X
//   N3XBF>KOVA:N0DEMO   :?KOVAP         positions, messages, objects ("P", "M", "O"): accepted,
//                                       not answered
//
// The "D" and "S" answers go out at once:
//
//   W3XBA*@221400z3900.24N/07652.56WEHamfest at the fairground<XBA>     an object report
//   N3XBF    :Hrd W3XBD  2  . 14 ...{:                                  heard counts, newest first
//   N3XBF    :Dir= W3XBA> N3XBC> W3DIG-1> {:                            cut into messages
//
// A message carries at most 67 characters from its ":" on, so the list of direct stations
// is cut into as many messages as it needs, never inside a callsign. A search text of fewer
// than two characters matches nothing: it would send the whole P-List onto the channel.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "station/core/state/settings.h"
#include "station/decode/decode_links.h"
#include "station/tables/tables_data.h"

namespace station {

// The longest message text, from its ":" on.
inline constexpr std::size_t kLongestMessageText = 67;
// Hours of HEARD LOG counts an "S" answer carries.
inline constexpr int kHeardHoursAnswered = 13;

// The answer lines to "?KOVAS" + a space + `search` from `asker` (9 characters): the object
// reports of the P-List entries, then the heard counts of the LATEST entries, whose callsign
// starts with the search text.
std::vector<std::string> SearchAnswers(const Tables& tables, std::string_view asker,
                                       std::string_view search);
// The answer lines to "?KOVAD": the stations heard direct, as many messages as they need.
std::vector<std::string> DirectAnswers(const Tables& tables, std::string_view asker);
// The search text of an "S" query (the message text from its "?"): upper-cased, without the
// message number and trailing blanks.
std::string SearchTextOf(std::string_view query);

class AddressedQueryResponder final : public AddressedQueries {
 public:
  AddressedQueryResponder(const Tables& tables, const Settings& settings, QueryAnswerLink& link,
                          QueryAnswerSchedule& schedule)
      : tables_(tables), settings_(settings), link_(link), schedule_(schedule) {}
  void QueryAddressed(std::string_view asker, std::string_view query) override;

 private:
  void Send(const std::vector<std::string>& lines);
  const Tables& tables_;
  const Settings& settings_;
  QueryAnswerLink& link_;
  QueryAnswerSchedule& schedule_;
};

}  // namespace station
