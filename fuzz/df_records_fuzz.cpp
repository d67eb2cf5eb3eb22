// DF unit data as it comes off a port (Doppler Systems and DFjr lines, Q9DFX characters), DFjr
// lines among the TNC's, typed bearings and PHG answers, and the DF and PHG fields of received
// station records: each fed to its parser, the first byte choosing the vehicle heading and the
// magnetic variation, and what comes out written back into a record and read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "common/number_text.h"
#include "station/df/df_bearing.h"
#include "station/df/df_fields.h"
#include "station/df/phg_text.h"

namespace {

void UnitLines(std::string_view data, double heading) {
  station::DfSums sums;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = data.find('\r', start);
    if (end == std::string_view::npos) end = data.size();
    const auto bearing = station::DopplerLineBearing(data.substr(start, end - start));
    if (bearing) sums.Add(*bearing);
    start = end + 1;
  }
  station::AddQ9dfxCharacters(sums, data);
  const auto fix = station::FixOfSums(sums, 4.0 * sums.n, 10, heading);
  if (!fix) return;
  common::Record80 record(data.substr(0, 80));
  station::PutDfReport(record, fix->bearing, static_cast<char>('0' + fix->hits), '0',
                       static_cast<char>('0' + fix->quality), station::kDopplerSource);
  station::PhgOfRecord(record);
}

void TypedAnswers(std::string_view data, double heading, double variation) {
  const int bearing = station::TrueTypedBearing(data, heading, variation);
  station::BearingDigits(bearing);
  station::QualityDigit(data);
  const double value = common::ParseNumber(data);
  station::PhgDigits digits{station::PowerDigit(value), station::HeightDigit(value),
                            station::GainDigit(value), station::DirectionDigit(value)};
  common::Record80 record(data.substr(0, 80));
  station::PutPhgText(record, "PHG", digits);
  station::PutOmniDfReport(record);
  station::RangeOfPhg(record.Mid(45, 7), station::PhgPower(record.Mid(45, 7)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int mode = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const double heading = (mode & 0x0F) * 45 - 90;
  const double variation = ((mode >> 4) & 0x0F) * 3 - 20;
  UnitLines(text, heading);
  const auto dfjr = station::ParseDfjrLine(text);
  if (dfjr) station::UnitTrueBearing(dfjr->bearing, heading);
  TypedAnswers(text, heading, variation);
  const common::Record80 received(text);
  const station::RecordPhg phg = station::PhgOfRecord(received);
  const station::PhgRange range = station::RangeOfPhg(phg.phg, station::PhgPower(phg.phg));
  station::PhgCentreOffset(range, 0.7);
  return 0;
}
