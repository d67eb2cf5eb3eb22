#include "station/ports/devices/sim_serial_port.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include "station/ports/devices/sim_device_port.h"

namespace tncsim {

std::optional<SimDevice> ParseSimDevice(const std::string& device, std::string& error) {
  const SimDeviceText text = SplitSimDeviceText(device);
  SimDevice out;
  out.play_file = text.file;
  for (const std::string& item : text.options) {
    if (item == "loop") {
      out.loop = true;
    } else if (item == "echo") {
      out.echo = true;
    } else if (item.starts_with("record=") && item.size() > 7) {
      out.record_file = item.substr(7);
    } else if (item.starts_with("connect=") && item.size() > 8) {
      out.connect_call = item.substr(8);
    } else if (item.starts_with("gps=") && item.size() > 4) {
      out.gps_file = item.substr(4);
    } else {
      error = "unknown sim option \"" + item +
              "\" (known: record=FILE, loop, echo, connect=CALL, gps=FILE)";
      return std::nullopt;
    }
  }
  return out;
}

SimSerialPort::SimSerialPort(std::string com_name, const platform::SerialSettings& settings,
                             platform::Clock& clock, SimOptions options, SimTnc::RecordSink record,
                             std::vector<NmeaFix> gps_fixes)
    : name_(std::move(com_name)),
      buffer_size_(settings.buffer_size),
      clock_(clock),
      tnc_(
          [&] {
            options.baud = settings.baud;
            return std::move(options);
          }(),
          std::move(record)) {
  if (!gps_fixes.empty()) {
    gps_ = std::make_unique<SimGpsPort>(name_, settings, clock, std::move(gps_fixes), true);
  }
}

void SimSerialPort::Pull() {
  const std::string from_tnc = tnc_.TakeOutput(clock_.SecondsSinceMidnight());
  if (gps_) {
    // The switch connects one of them: what the other sends meanwhile is not heard.
    const std::string from_gps = gps_->Read(gps_->Waiting());
    received_ += dtr_ ? from_tnc : from_gps;
  } else {
    received_ += from_tnc;
  }
  if (buffer_size_ > 0 && received_.size() > buffer_size_) {
    // As a UART buffer does: what does not fit is lost, the oldest first.
    received_.erase(0, received_.size() - buffer_size_);
    fault_ = platform::SerialFault::kOverflow;
  }
}

void SimSerialPort::SetDtr(bool on) {
  if (on != dtr_) tnc_.ControlLine("DTR", on, clock_.SecondsSinceMidnight());
  dtr_ = on;
}

void SimSerialPort::SetRts(bool on) {
  if (on != rts_) tnc_.ControlLine("RTS", on, clock_.SecondsSinceMidnight());
  rts_ = on;
}

std::size_t SimSerialPort::Waiting() {
  Pull();
  return received_.size();
}

std::string SimSerialPort::Read(std::size_t n) {
  Pull();
  std::string out = received_.substr(0, n);
  received_.erase(0, out.size());
  return out;
}

void SimSerialPort::Write(std::string_view bytes) {
  tnc_.Receive(bytes, clock_.SecondsSinceMidnight());
}

platform::PortWake SimSerialPort::Wake() {
  Pull();
  platform::PortWake wake{-1, tnc_.SecondsToNextOutput(clock_.SecondsSinceMidnight())};
  if (gps_) wake.due_in_s = std::min(wake.due_in_s, gps_->Wake().due_in_s);
  return wake;
}

platform::SerialFault SimSerialPort::TakeFault() {
  return std::exchange(fault_, platform::SerialFault::kNone);
}

SimTnc::RecordSink AppendingRecordSink(const std::string& host_path, std::string& error) {
  auto file = std::make_shared<std::ofstream>(host_path, std::ios::app | std::ios::binary);
  if (!*file) {
    error = "cannot write the record file " + host_path;
    return nullptr;
  }
  return [file](const std::string& line) {
    *file << line << '\n';
    file->flush();
  };
}

std::unique_ptr<platform::SerialPort> MakeSimPort(const std::string& com_name,
                                                  const std::string& device,
                                                  const platform::SerialSettings& settings,
                                                  platform::Clock& clock, const SimFiles& files,
                                                  std::string& error) {
  auto parsed = ParseSimDevice(device, error);
  if (!parsed) return nullptr;
  SimOptions options;
  options.loop = parsed->loop;
  options.echo = parsed->echo;
  options.connect_call = parsed->connect_call;
  if (!parsed->play_file.empty()) {
    const auto text = ReadSimFile(files.read, parsed->play_file, "the play file", error);
    if (!text) return nullptr;
    options.play = ParsePlayScript(*text);
  }
  SimTnc::RecordSink record;
  if (!parsed->record_file.empty()) {
    if (!files.open_record) {
      error = "no record file can be written here";
      return nullptr;
    }
    record = files.open_record(parsed->record_file, error);
    if (!record) return nullptr;
  }
  std::vector<NmeaFix> gps_fixes;
  if (!parsed->gps_file.empty()) {
    const auto text = ReadSimFile(files.read, parsed->gps_file, "the NMEA file", error);
    if (!text) return nullptr;
    gps_fixes = NmeaFixes(*text);
  }
  return std::make_unique<SimSerialPort>(com_name, settings, clock, std::move(options),
                                         std::move(record), std::move(gps_fixes));
}

}  // namespace tncsim
