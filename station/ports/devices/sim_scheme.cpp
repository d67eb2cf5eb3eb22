#include "station/ports/devices/sim_scheme.h"

#include "station/ports/devices/sim_device_port.h"
#include "station/ports/devices/sim_df_unit.h"
#include "station/ports/devices/sim_gps.h"
#include "station/ports/devices/sim_serial_port.h"
#include "station/ports/devices/sim_weather_station.h"

namespace tncsim {

namespace {

// The play and record files of a device, resolved as its origin allows: a device written in
// the station's PLATFORM.INI reads and writes only inside the station directory.
SimFiles FilesFor(const platform::StationDir* dir, platform::NameOrigin origin) {
  SimFiles files;
  files.read = [dir, origin](const std::string& name) -> std::optional<std::string> {
    if (dir == nullptr) return std::nullopt;
    std::string why;
    const auto path = dir->ResolveFile(name, origin, why);
    if (!path) return std::nullopt;
    return platform::ReadWholeFile(*path);
  };
  files.open_record = [dir, origin](const std::string& name,
                                    std::string& error) -> SimTnc::RecordSink {
    std::string why;
    const auto path = dir != nullptr ? dir->ResolveFile(name, origin, why) : std::nullopt;
    if (!path) {
      error = "bad record file name " + name + (why.empty() ? "" : ": " + why);
      return nullptr;
    }
    return AppendingRecordSink(path->string(), error);
  };
  return files;
}

}  // namespace

void RegisterSimScheme(platform::Platform& platform) {
  const platform::StationDir* dir = platform.files.get();
  platform.AddSerialScheme(
      "sim",
      [dir](const std::string& com_name, const std::string& device, platform::NameOrigin origin,
            const platform::SerialSettings& settings, platform::Clock& clock, std::string& error) {
        return MakeSimPort(com_name, device, settings, clock, FilesFor(dir, origin), error);
      });
  platform.AddSerialScheme(
      "sim-wx",
      [dir](const std::string& com_name, const std::string& device, platform::NameOrigin origin,
            const platform::SerialSettings&, platform::Clock& clock, std::string& error) {
        return MakeSimWeatherPort(com_name, device, clock, FilesFor(dir, origin).read, error);
      });
  platform.AddSerialScheme(
      "sim-df",
      [dir](const std::string& com_name, const std::string& device, platform::NameOrigin origin,
            const platform::SerialSettings&, platform::Clock& clock, std::string& error) {
        return MakeSimDfPort(com_name, device, clock, FilesFor(dir, origin).read, error);
      });
  platform.AddSerialScheme(
      "sim-gps",
      [dir](const std::string& com_name, const std::string& device, platform::NameOrigin origin,
            const platform::SerialSettings& settings, platform::Clock& clock,
            std::string& error) -> std::unique_ptr<platform::SerialPort> {
        const std::optional<SimGpsDevice> gps = ParseSimGpsDevice(device, error);
        if (!gps) return nullptr;
        const std::optional<std::string> text =
            ReadSimFile(FilesFor(dir, origin).read, gps->play_file, "the NMEA file", error);
        if (!text) return nullptr;
        return std::make_unique<SimGpsPort>(com_name, settings, clock, NmeaFixes(*text), gps->loop);
      });
}

}  // namespace tncsim
