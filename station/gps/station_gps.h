// The GPS subsystem in the station program: the own GPS on the second port (the main loop's
// burst) or sharing the TNC port (handed over by the decoder), and other stations' NMEA
// sentences. Both go through the one parser; this class applies its outcome: the pending and
// held-back updates, the clock lock, the single-port return to the TNC and the notices.
#pragma once

#include <string>
#include <string_view>

#include "platform/clock/clock.h"
#include "platform/files/station_dir.h"
#include "station/core/links/command_links.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/clock_stamps.h"
#include "station/core/state/loop_state.h"
#include "station/core/state/settings.h"
#include "station/decode/decode_context.h"
#include "station/decode/decode_links.h"
#include "station/gps/gps_state.h"
#include "station/gps/nmea_parser.h"
#include "station/gps/packet_gps.h"
#include "station/gps/satellite_view.h"
#include "station/ports/ports_state.h"
#include "station/ports/tnc_link.h"
#include "station/tables/tables_data.h"

namespace station {

struct GpsEnv {
  GpsState& gps;
  Settings& settings;
  Tables& tables;
  LoopState& loop;
  const ClockStamps& stamps;
  PortsState& ports;
  const double& map_cos_latitude;  // the map's longitude scale factor
  // The own vehicle's heading, which the DF part turns bearings by and the map draws.
  double& own_heading_deg;
};

class StationGps final : public GpsReader,
                         public GpsSentences,
                         public GpsMenu,
                         public SelectedStationOutput {
 public:
  // `files` (the station directory) keeps the NMEA log; without it the log cannot open.
  StationGps(GpsEnv env, platform::Clock& clock, Screen& screen, TncLink& tnc,
             const platform::StationDir* files);

  // GpsReader: the own GPS on the second port.
  NmeaResult ParseNmea(const std::string& line, const std::string& own_callsign) override;
  void SatelliteViewLine(const std::string& line) override { satellite_view_.Line(line); }
  void SatelliteViewPoll() override { satellite_view_.Poll(); }
  // The satellite view's key: any key while it is shown ends it.
  KeyHandler& SatelliteViewKeys() { return satellite_view_; }
  // Writes "temp.pos" and copies it over "STREETS.GPS".
  void StreetOutput() override;

  // GpsSentences: what the decoder hands over.
  void OwnSentence(DecodeContext& ctx, std::string_view line) override;
  void RemoteSentence(DecodeContext& ctx, PacketHeader& header) override;
  bool SecondLinePending(DecodeContext& ctx) override;
  void SecondLine(DecodeContext& ctx, std::string_view line) override;
  void WriteDgps(std::string_view data) override;

  // SETUP "GPS..." and its "GPS MODES".
  void ShowGpsMenu() override;
  // GPS menu "Timesync".
  void RequestTimeSync() { env_.gps.time_sync_requested = true; }
  // GPS menu "U": the station table as waypoints to the GPS on the device port.
  void UploadWaypoints();
  // GPS MODES "NMEAlog": opens a new log, or closes the open one.
  void ToggleNmeaLog();
  bool NmeaLogOpen() const { return !env_.gps.nmea_log_name.empty(); }
  // The chosen station as GGA (and VTG) sentences to the other device on the device port;
  // nothing unless that device is set (MODES "O") or when no station is chosen.
  void SendSelectedStationNmea(int index) override;
  // ARNAV data in a line rewritten to OWNCALL>KOVA:<STX>...: the burst's lines that follow on
  // the TNC port make one own report, which replaces the line from the STX on; returns the
  // position after which it starts (0 when the line holds no STX). The waypoints of the burst
  // are kept in the GPS state as packet lines of their own.
  long ConvertArnav(DecodeContext& ctx, std::string& line);
  // The periodic pass: the notice of a time sync that waits for the GPS.
  void PeriodicStep();

 private:
  gps::NmeaMoment Moment(std::string_view heard_text);
  gps::NmeaOutcome Parse(const gps::NmeaSource& source, std::string_view heard_text);
  // What every taken sentence does beyond its record: counts, clock, notices, HSP return.
  void AfterSentence(const gps::NmeaSource& source, const gps::NmeaOutcome& out);
  // The GPS error check of the own fix on the top rows.
  void ShowOwnGpsError(const gps::OwnGpsErrorResult& error);
  void ModesMenu();
  void LogSentence(const gps::NmeaSource& source);

  GpsEnv env_;
  platform::Clock& clock_;
  Screen& screen_;
  TncLink& tnc_;
  const platform::StationDir* files_;
  gps::NmeaParser parser_;
  gps::SatelliteView satellite_view_;
};

}  // namespace station
