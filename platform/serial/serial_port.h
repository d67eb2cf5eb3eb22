// A serial port as the station program uses it: opened once with its settings, polled for
// waiting characters, read and written, with the modem-control lines.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wait/wakeups.h"

namespace platform {

struct SerialSettings {
  int baud = 4800;
  int data_bits = 8;
  char parity = 'N';  // 'N' or 'E'
  int stop_bits = 1;
  std::size_t buffer_size = 2048;  // receive buffer; more than this waiting is an overflow
};

// Why the last operation on a port failed (none when it did not).
enum class SerialFault {
  kNone,
  kOverflow,  // the receive buffer overflowed; the oldest bytes were lost
  kDeviceIo,  // a read or write failed (device I/O error); the port keeps trying to reopen
  kVanished,  // the device went away (USB unplugged, hang-up); it is reopened when it returns
};

// A link that is away, and when it is tried again.
struct LinkDown {
  std::string kind;  // "tty", "tcp", "kiss", "kiss-tcp", "feed"
  double retry_in_s = 0;
};

// Where the station is and how far its map reaches (for a link that asks a server for the
// traffic of an area). Longitude positive east, as servers take it.
struct StationArea {
  double latitude_deg = 0;
  double longitude_east_deg = 0;
  double range_km = 0;
};

// Links that are lost are tried again after 1 s, then twice as long each time up to 60 s.
inline constexpr double kFirstRetry_s = 1;
inline constexpr double kLongestRetry_s = 60;

// What the wait between main-loop passes watches for a port: a host descriptor that turns
// readable when bytes arrive (-1: none), and the seconds until bytes are due without one (a
// played script, the next try of a lost link; kNeverDue: not at any known time).
struct PortWake {
  int descriptor = -1;
  double due_in_s = kLookAgain_s;
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;

  virtual std::string Name() const = 0;  // "COM1:"
  virtual bool IsOpen() const = 0;
  // Characters waiting in the receive buffer (after pulling what the device has).
  virtual std::size_t Waiting() = 0;
  // Up to n waiting characters; never blocks.
  virtual std::string Read(std::size_t n) = 0;
  virtual void Write(std::string_view bytes) = 0;

  virtual void SetDtr(bool on) = 0;
  virtual void SetRts(bool on) = 0;
  virtual bool Dsr() = 0;

  // The fault since the last call, cleared by reading it.
  virtual SerialFault TakeFault() = 0;
  // A one-time notice worth showing the operator (e.g. "no modem-control lines on this device");
  // empty when there is nothing new to say.
  virtual std::string TakeNotice() = 0;

  // While the link is away: its kind and the seconds to the next try. Nothing while it works
  // (and for devices that cannot go away).
  virtual std::optional<LinkDown> Down() { return std::nullopt; }
  // Lines about the link worth showing on the TNC terminal page (frame counts, the server's
  // comment lines); empty for a plain line.
  virtual std::vector<std::string> LinkReport() { return {}; }
  // Where the station is, for a link that logs in with an area filter; others ignore it.
  virtual void SetStationArea(const StationArea&) {}
  // Closes the connection as though the peer had gone; it is tried again as a lost one.
  virtual void Hangup() {}
  // Takes in what has arrived (as Waiting does, so a watched descriptor wakes the wait only
  // for new bytes) and says what to wait on for more. A port that cannot say is looked at
  // again after kLookAgain_s.
  virtual PortWake Wake() { return {}; }
};

class SerialPorts {
 public:
  virtual ~SerialPorts() = default;
  // Opens "COM1:".."COM4:" through the device mapping. Returns nothing and sets `error` when
  // the port cannot be opened.
  virtual std::unique_ptr<SerialPort> Open(std::string_view com_name,
                                           const SerialSettings& settings, std::string& error) = 0;
  // The kind of link behind "COM1:" ("tty", "tcp", "kiss", "feed", ...), for notices.
  virtual std::string DeviceKind(std::string_view) const { return "tty"; }
};

}  // namespace platform
