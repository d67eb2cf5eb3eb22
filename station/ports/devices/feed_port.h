// A network feed server behind the text-mode TNC the station talks to
// ("--port COM1=feed:HOST:PORT[,filter=TEXT]"). The station's side is the stand-in TNC's
// command and converse engine, as for a KISS TNC; the server's side is lines:
//
//   server: # feedserver 2.1                     <- banner: the client logs in
//   client: user N0DEMO pass -1 vers kova 7.7e filter r/38.9/-77.0/150
//   server: # logresp N0DEMO unverified, server T2TEST
//   server: W3ABC>KOVA,TCPIP*,qAC,T2TEST:!3854.12N/07702.45W>   <- to the station
//   server: # keepalive 14:20:00                 <- answered with "#keepalive"
//
// "#" lines never reach the station: the last few are kept for the TNC terminal page. With
// passcode -1 (none set) the server takes nothing from a receive-only client, so converse
// lines are dropped (counted); with a passcode each leaves as "MYCALL>DEST,TCPIP*:text". A
// server silent for more than two minutes counts as gone and is connected again.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "station/ports/devices/sim_tnc.h"

namespace links {

inline constexpr double kFeedSilence_s = 120;
// Without a banner, the login goes out this long after the connection is made.
inline constexpr double kFeedBannerWait_s = 3;
inline constexpr std::size_t kFeedCommentsKept = 8;

struct FeedDevice {
  std::string host_port;  // "HOST:PORT"
  std::string filter;     // empty: the station's map range around its position
};
// "HOST:PORT[,filter=TEXT]"; nothing, with `error`, when it is not one.
std::optional<FeedDevice> ParseFeedDevice(const std::string& text, std::string& error);

// "r/38.9/-77.0/150".
std::string AreaFilter(const platform::StationArea& area);

// The login line without its line end.
std::string LoginLine(const std::string& callsign, const std::string& passcode,
                      const std::string& version, const std::string& filter);

class FeedPort : public platform::SerialPort {
 public:
  // `passcode` empty means none (-1). `version` is the program's version text.
  FeedPort(std::unique_ptr<platform::SerialPort> connection, FeedDevice device,
           std::string passcode, std::string version, const platform::SerialSettings& settings,
           platform::Clock& clock);

  std::string Name() const override { return connection_->Name(); }
  bool IsOpen() const override { return connection_->IsOpen(); }
  std::size_t Waiting() override;
  std::string Read(std::size_t n) override;
  void Write(std::string_view bytes) override;
  void SetDtr(bool) override {}
  void SetRts(bool) override {}
  bool Dsr() override { return true; }
  platform::SerialFault TakeFault() override;
  std::string TakeNotice() override;
  std::optional<platform::LinkDown> Down() override;
  std::vector<std::string> LinkReport() override;
  void SetStationArea(const platform::StationArea& area) override { area_ = area; }
  void Hangup() override { connection_->Hangup(); }
  // The connection's own wake, the engine's next reply, the login after the banner wait and
  // the silence that connects again.
  platform::PortWake Wake() override;

  bool LoggedIn() const { return logged_in_; }

 private:
  double Now() { return clock_.SecondsSinceMidnight(); }
  bool HasPasscode() const { return !passcode_.empty() && passcode_ != "-1"; }
  void Pull();
  void NewConnection();
  void TakeLine(std::string line);
  void TryLogin(bool banner_seen);
  void Comment(const std::string& line);

  std::unique_ptr<platform::SerialPort> connection_;
  FeedDevice device_;
  std::string passcode_;
  std::string version_;
  std::size_t buffer_size_;
  platform::Clock& clock_;
  tncsim::SimTnc engine_;
  std::optional<platform::StationArea> area_;

  bool was_open_ = false;
  bool logged_in_ = false;
  bool banner_seen_ = false;
  double connected_s_ = 0;
  double last_heard_s_ = 0;
  std::string partial_;
  std::string received_;
  std::string notice_;
  std::deque<std::string> comments_;
  long lines_heard_ = 0;
  long sent_ = 0;
  long not_sent_ = 0;
  platform::SerialFault fault_ = platform::SerialFault::kNone;
};

}  // namespace links
