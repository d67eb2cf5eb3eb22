#include "station/ports/devices/sim_scheme.h"

#include "station/ports/devices/sim_gps.h"
#include "station/ports/devices/sim_serial_port.h"

namespace tncsim {

void RegisterSimScheme(platform::Platform& platform) {
  platform::StationDir* dir = platform.files.get();
  SimFiles files;
  files.read = [dir](const std::string& name) -> std::optional<std::string> {
    if (dir == nullptr) return std::nullopt;
    return dir->ReadFile(name);
  };
  files.open_record = [dir](const std::string& name, std::string& error) -> SimTnc::RecordSink {
    auto path = dir != nullptr ? dir->Resolve(name) : std::nullopt;
    if (!path) {
      error = "bad record file name " + name;
      return nullptr;
    }
    return AppendingRecordSink(path->string(), error);
  };
  platform.AddSerialScheme("sim", [files](const std::string& com_name, const std::string& device,
                                          const platform::SerialSettings& settings,
                                          platform::Clock& clock, std::string& error) {
    return MakeSimPort(com_name, device, settings, clock, files, error);
  });
  platform.AddSerialScheme(
      "sim-gps",
      [dir](const std::string& com_name, const std::string& device,
            const platform::SerialSettings& settings, platform::Clock& clock,
            std::string& error) -> std::unique_ptr<platform::SerialPort> {
        const std::optional<SimGpsDevice> gps = ParseSimGpsDevice(device, error);
        if (!gps) return nullptr;
        const std::optional<std::string> text =
            dir != nullptr ? dir->ReadFile(gps->play_file) : std::nullopt;
        if (!text) {
          error = "cannot read the NMEA file " + gps->play_file;
          return nullptr;
        }
        return std::make_unique<SimGpsPort>(com_name, settings, clock, NmeaFixes(*text), gps->loop);
      });
}

}  // namespace tncsim
