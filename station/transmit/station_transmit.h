// The messages and transmission of the running station: the screen and TNC link they use,
// served by the station screen and the ports, the key commands they answer, and what they take
// from the decoder. Their steps of the periodic pass are the scheduler's (scheduler.h) on Env(),
// each listed in its place of the pass (station/app/wiring.cpp).
#pragma once

#include <functional>
#include <string>

#include "platform/app/platform.h"
#include "station/core/links/command_links.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/decode/decode_links.h"
#include "station/ports/tnc_link.h"
#include "station/transmit/message_services.h"
#include "station/transmit/paths.h"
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
  StationAirLink(TncLink& link, TransmitParts state, platform::Clock& clock)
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
  TransmitParts state_;
  platform::Clock& clock_;
};

// The schedule's requests to other parts, served by the station drawing and the station
// directory: the own symbol or an object drawn again, and a help text file page by page.
class StationTransmitServices : public TransmitServices {
 public:
  StationTransmitServices(platform::Platform& platform, const Tables& tables, Screen& screen,
                          StationDrawer& stations)
      : platform_(platform), tables_(tables), screen_(screen), stations_(stations) {}
  void RedrawOwnSymbol() override { RedrawStation(0); }
  void RedrawObject(int plist_index) override { RedrawStation(plist_index); }
  // The LATEST page and its list cursor are not built yet: no page shows the own line.
  void RefreshOwnBeaconLine() override {}
  void ListCursorPrompt() override {}
  // "README\<name>" in pages of the map rows; ESC ends it early.
  void ShowHelpFile(std::string_view name) override;

 private:
  void RedrawStation(int index);
  platform::Platform& platform_;
  const Tables& tables_;
  Screen& screen_;
  StationDrawer& stations_;
};

// The incoming traffic and the own transmitter of the decoder; a handler of the key table; the
// POSrate questions and the clock stamps the spine asks for.
class StationTransmit final : public IncomingTraffic,
                              public OwnTransmitter,
                              public QueryAnswerSchedule,
                              public KeyHandler,
                              public PosRateAsker,
                              public ClockStampBuilder,
                              public TransmitCommands {
 public:
  StationTransmit(platform::Platform& platform, TransmitParts state, Screen& screen, TncLink& link,
                  TransmitServices& services);

  TransmitEnv& Env() { return env_; }
  StationMessageServices& MessageServicesOf() { return message_services_; }

  // The keys of messages and transmission: X, S, F2, E, K, R, B, T, U and Alt-E (on the
  // bulletins page). Returns false for any other key.
  bool HandleKey(const std::string& key) override;

  // Rebuilds the clock stamps from the PC clock.
  void BuildStamps();
  void BuildClockStamps() override { BuildStamps(); }
  // The POSrate questions (SETUP and the first-run questions).
  void AskPosRateQuestions() override;
  // The menu entries of paths, status, ping and bands.
  void EnterOwnStatus() override { EnterStatus(env_); }
  void NamedPathMenu() override { PathMenu(env_); }
  void EnterPathCommand() override { EnterPath(env_); }
  void SendPingPacket() override { SendPing(env_); }
  void ChooseBand(bool hf) override { station::ChooseBand(env_, hf); }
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
  // A "?KOVA?" query this station answers: its reports come forward.
  void AnswerQueryAfter(double delay_s, double band_factor) override;

 private:
  platform::Platform& platform_;
  TransmitParts state_;
  StationOperatorScreen screen_;
  StationAirLink link_;
  StationMessageServices message_services_;
  TransmitEnv env_;
};

}  // namespace station
