/*
 * Registers three factories that turn the text of a port setting into a serial port. Each first
 * opens the tty or TCP connection and then hands its ownership to the port that speaks the
 * protocol on top of it. A setting that does not parse, or a connection that does not open, gives
 * a null pointer, with error as the place for the reason.
 */
#include "station/ports/devices/link_schemes.h"

#include "platform/serial/posix/posix_serial_port.h"
#include "station/ports/devices/feed_port.h"
#include "station/ports/devices/kiss_port.h"

namespace links {
namespace {

// "DEVICE[,BAUD]": the baud after the last comma when it is all digits.
bool SplitKissDevice(const std::string& text, std::string& path, int& baud) {
  // Both results are set before the checks, so text without a comma, such as "/dev/ttyUSB0", is
  // all path at the default baud.
  path = text;
  baud = kKissDefaultBaud;
  const std::size_t comma = text.rfind(',');
  if (comma == std::string::npos) return !path.empty();
  const std::string digits = text.substr(comma + 1);
  // Seven digits at most keep stoi within an int, as 9999999 still fits. "/dev/ttyUSB0,19200"
  // gives 19200; a trailing comma or a non-digit after the last comma refuses the whole text.
  if (digits.empty() || digits.size() > 7 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  path = text.substr(0, comma);
  baud = std::stoi(digits);
  return !path.empty();
}

}  // namespace

void RegisterLinkSchemes(platform::Platform& platform, const std::string& version) {
  platform.AddSerialScheme("kiss",
                           [](const std::string& com, const std::string& text, platform::NameOrigin,
                              const platform::SerialSettings& settings, platform::Clock& clock,
                              std::string& error) -> std::unique_ptr<platform::SerialPort> {
                             std::string path;
                             // A copy, because two baud rates are in play: this one opens the tty,
                             // while KissTncPort gets the untouched settings, whose baud paces its
                             // text engine's options.
                             platform::SerialSettings line = settings;
                             if (!SplitKissDevice(text, path, line.baud)) {
                               error = com + " kiss: needs DEVICE[,BAUD], not \"" + text + "\"";
                               return nullptr;
                             }
                             auto port = platform::OpenTtySerial(com, path, line, clock, error);
                             if (!port) return nullptr;
                             return std::make_unique<KissTncPort>(std::move(port), "kiss", settings,
                                                                  clock);
                           });
  platform.AddSerialScheme(
      "kiss-tcp",
      [](const std::string& com, const std::string& host_port, platform::NameOrigin,
         const platform::SerialSettings& settings, platform::Clock& clock,
         std::string& error) -> std::unique_ptr<platform::SerialPort> {
        auto port = platform::OpenTcpSerial(com, host_port, settings, clock, error);
        if (!port) return nullptr;
        return std::make_unique<KissTncPort>(std::move(port), "kiss-tcp", settings, clock);
      });
  // Held as a pointer so the passcode is read when a port is opened, not at registration; the
  // platform must still exist then.
  const std::string* passcode = &platform.feed_passcode;
  platform.AddSerialScheme(
      "feed",
      [passcode, version](const std::string& com, const std::string& text, platform::NameOrigin,
                          const platform::SerialSettings& settings, platform::Clock& clock,
                          std::string& error) -> std::unique_ptr<platform::SerialPort> {
        std::optional<FeedDevice> device = ParseFeedDevice(text, error);
        if (!device) {
          error = com + " " + error;
          return nullptr;
        }
        auto port = platform::OpenTcpSerial(com, device->host_port, settings, clock, error);
        if (!port) return nullptr;
        // The device is moved from only here, after its host_port has served to open the
        // connection.
        return std::make_unique<FeedPort>(std::move(port), std::move(*device), *passcode, version,
                                          settings, clock);
      });
}

}  // namespace links
