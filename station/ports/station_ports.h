// The ports and the TNC link inside the station program: one object that owns the link and
// serves the spine as its PortLink.
#pragma once

#include <memory>
#include <string>

#include "platform/app/platform.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/decode/decode_links.h"
#include "station/messages/messages_state.h"
#include "station/ports/port_screen.h"
#include "station/ports/tnc_link.h"

namespace station {

// The own Maidenhead locator, sent as the UNPROTO destination in the Space and Meteor-scatter
// formats.
class OwnLocator {
 public:
  virtual ~OwnLocator() = default;
  virtual std::string OwnLocatorText() = 0;
};

// Also the decoder's connect notices: someone connected to the TNC, and the operator talks to
// him in the TNC terminal.
class StationPorts final : public PortLink, public ConnectNotices {
 public:
  // `messages` gives the Meteor-scatter UNPROTO command its addressee (the first queued
  // outgoing message), `own_locator` its grid square; both must outlive the ports.
  StationPorts(platform::Platform& platform, PortsEnv state, Screen& screen,
               const MessageState& messages, OwnLocator& own_locator);

  TncLink& Link() { return *link_; }

  // --- PortLink ---
  // The TNC port also gets its faults looked at (a TNC that came back is initialised again).
  platform::SerialPort* TncPort() override;
  // Without a TNC the device port's faults are looked at here instead.
  platform::SerialPort* SecondPort() override;
  void OpenPortsAndInitTnc() override;
  bool RestoreTnc() override { return link_->RestoreTnc(); }
  void HspChecks() override { link_->HspChecks(); }

  // --- ConnectNotices ---
  void ConnectNotice(std::string_view line) override { link_->TncTerminal("", line); }

 private:
  void RetryTncThatFailedToOpen();
  void ShowOpenFailure(double retry_in_s);
  void RetryDeviceThatFailedToOpen();

  platform::Platform& platform_;
  PortsEnv state_;
  ScreenForPorts port_screen_;
  std::unique_ptr<TncLink> link_;
};

}  // namespace station
