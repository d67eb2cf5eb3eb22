// The messages and transmission of the running station: the screen and TNC link they use,
// served by the station screen and the ports, the key commands they answer, their steps of the
// periodic pass, and what they take from the decoder.
#pragma once

#include <functional>
#include <string>

#include "platform/app/platform.h"
#include "station/core/screen/screen.h"
#include "station/core/spine/hooks.h"
#include "station/decode/decode_links.h"
#include "station/ports/tnc_link.h"
#include "station/transmit/message_services.h"
#include "station/transmit/transmit_env.h"

namespace station {

// OperatorScreen over the station screen.
class StationOperatorScreen : public OperatorScreen {
 public:
  StationOperatorScreen(Screen& screen, platform::Platform& platform)
      : screen_(screen), platform_(platform) {}
  void ShowLongMessage(std::string_view text, int colour) override;
  void ShowShortMessage(std::string_view text, int colour) override;
  void ShowStatusWarning(std::string_view text, int colour) override;
  std::string AskLine(std::string_view prompt, std::string* typed) override;
  void ShowNotice(std::string_view text) override;
  std::string AskKey(std::string_view menu) override;
  void Alert(int number) override;
  void ClearScreen() override;
  void PrintAt(int row, int column, std::string_view text) override;
  void FilledBox(double x1, double y1, double x2, double y2, int colour) override;
  void BoxOutline(double x1, double y1, double x2, double y2, int colour) override;
  void Line(double x1, double y1, double x2, double y2, int colour) override;
  void DrawStatusLine() override;
  void DrawDeviceLine() override;
  int Rows() const override;
  double RowHeight() const override;
  bool TextMode() const override;
  int ScreenMode() const override;
  std::string DisplayName() const override;
  void SetDisplayName(std::string_view name) override;

 private:
  Screen& screen_;
  platform::Platform& platform_;
};

// AirLink over the ports' TNC link.
class StationAirLink : public AirLink {
 public:
  StationAirLink(TncLink& link, StationState& state, platform::Clock& clock)
      : link_(link), state_(state), clock_(clock) {}
  void SendPacketLine(int kind, std::string_view text) override;
  void Write(std::string_view bytes) override;
  std::string ReadLine(double timeout_s) override;
  void PacedDelay(double seconds) override;
  void PlainDelay(double seconds) override;
  void DiscardInput() override;
  double LastTransmitTime() const override;
  void RefreshTncBeforeStatus() override;
  void InitialiseTnc() override;
  std::string UnprotoCommandText() override;
  double LinkFactor() const override;

 private:
  TncLink& link_;
  StationState& state_;
  platform::Clock& clock_;
};

// The schedule's requests to other parts, served by the spine's drawing hooks and the station
// directory: the own symbol or an object drawn again, and a help text file page by page.
class StationTransmitServices : public TransmitServices {
 public:
  StationTransmitServices(platform::Platform& platform, StationState& state, Screen& screen,
                          StationHooks& hooks)
      : platform_(platform), state_(state), screen_(screen), hooks_(hooks) {}
  void RedrawOwnSymbol() override { RedrawStation(0); }
  void RedrawObject(int plist_index) override { RedrawStation(plist_index); }
  // "README\<name>" in pages of the map rows; ESC ends it early.
  void ShowHelpFile(std::string_view name) override;

 private:
  void RedrawStation(int index);
  platform::Platform& platform_;
  StationState& state_;
  Screen& screen_;
  StationHooks& hooks_;
};

// The incoming traffic and the own transmitter of the decoder.
class StationTransmit final : public IncomingTraffic, public OwnTransmitter {
 public:
  StationTransmit(platform::Platform& platform, StationState& state, Screen& screen, TncLink& link,
                  TransmitServices& services);

  TransmitEnv& Env() { return env_; }
  StationMessageServices& MessageServicesOf() { return message_services_; }

  // The keys of messages and transmission: X, S, F2, E, K, R, B, T, U and Alt-E (on the
  // bulletins page). Returns false for any other key.
  bool HandleKey(const std::string& key);

  // The transmit steps of one periodic pass, in their order: the clock stamps, the net-minimize
  // release, TransmitCheck, the countdown with its queued query and digipeat watch, the channel
  // load, Autospace and the Meteor-scatter slots.
  void PeriodicSteps();
  // Rebuilds the clock stamps from the PC clock.
  void BuildStamps();

  // Fills the spine's hooks build_clock_stamps, pos_rate_questions and position_due_now, and
  // puts these keys in front of whatever dispatch_key held (other keys go on to it).
  void InstallHooks(StationHooks& hooks);
  // Until the full periodic pass exists: runs PeriodicSteps after whatever periodic_tasks held.
  void ChainPeriodicSteps(StationHooks& hooks);
  // The hour tick's traffic-log line and the ZeroMem clear, for the tables' callbacks.
  void TrafficTimeTick();
  void ClearTraffic();

  std::string Message(std::string_view info, std::string_view sender) override;
  void StoreIncoming(std::string_view stored_text) override;
  void OwnPacketHeardBack() override;
  // Net minimize: the decoder noted the mark; transmitting stops until the release.
  void SilenceTransmitter() override;
  // The report with the weather goes out within 30 s.
  void AnswerWeatherQuery() override;

 private:
  platform::Platform& platform_;
  StationState& state_;
  StationOperatorScreen screen_;
  StationAirLink link_;
  StationMessageServices message_services_;
  TransmitEnv env_;
};

}  // namespace station
