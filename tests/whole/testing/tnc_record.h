// The stand-in TNC's record ("sim:...,record=FILE"): one line a line the station sent, as
// "<seconds>\t<cmd|conv>\t<line>", read back for the whole-program tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace whole {

struct Recorded {
  double t = 0;
  std::string mode;  // "cmd" or "conv"
  std::string line;
};

// One line of the record.
Recorded ParseRecordLine(const std::string& raw);

// Every line of the record file, in order.
std::vector<Recorded> ReadTncRecord(const std::filesystem::path& path);

// Times of the transmitted (conv) lines that hold `needle`.
std::vector<double> Sent(const std::vector<Recorded>& record, const std::string& needle);

}  // namespace whole
