// The stand-in peers of the station's KISS and feed links, for the tncsim program and the
// tests: a KISS TNC that plays monitor lines as AX.25 frames and records the frames it gets,
// and a feed server with a banner, a login check and keep-alives.
//
// Like SimTnc they know nothing about sockets or clocks: the front-end hands them the bytes
// and the time, and takes what they have to send.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "station/ports/devices/kiss_frame.h"
#include "station/ports/devices/play_script.h"
#include "station/ports/devices/sim_tnc.h"

namespace tncsim {

// What the tncsim front-end drives: the text TNC, the KISS TNC or the feed server.
class Peer {
 public:
  virtual ~Peer() = default;
  virtual void Receive(std::string_view bytes, double seconds_since_midnight) = 0;
  virtual std::string TakeOutput(double seconds_since_midnight) = 0;
  // A new client connected (or a new pty was made).
  virtual void Connected(double) {}
};

class TncPeer : public Peer {
 public:
  explicit TncPeer(SimTnc& tnc) : tnc_(tnc) {}
  void Receive(std::string_view bytes, double t) override { tnc_.Receive(bytes, t); }
  std::string TakeOutput(double t) override { return tnc_.TakeOutput(t); }

 private:
  SimTnc& tnc_;
};

// Plays the script's monitor lines as KISS-framed UI frames (a line that is no monitor line is
// sent as the raw payload of a data frame: a broken frame on purpose), and records each frame
// received as "kiss" with its monitor line and "kiss-hex" with its bytes in hex, or as
// "kiss-bad" / "kiss-other" with what was wrong.
class KissSim : public Peer {
 public:
  KissSim(std::vector<PlayItem> play, bool loop, SimTnc::RecordSink record);
  void Receive(std::string_view bytes, double t) override;
  std::string TakeOutput(double t) override;

 private:
  std::vector<PlayItem> play_;
  bool loop_;
  SimTnc::RecordSink record_;
  links::KissDecoder decoder_;
  std::size_t next_ = 0;
  double due_ = -1;
};

struct FeedSimOptions {
  std::vector<PlayItem> play;  // lines sent once the client has logged in
  bool loop = false;
  std::string passcode;  // the passcode that verifies a login; empty: none does
  double keepalive_s = 20;
};

// Sends a "#" banner on connecting, answers the login line with "# logresp CALL verified" or
// "unverified", then plays its lines and a "# keepalive" comment every keepalive_s. Records
// the login ("login"), the client's comments ("comment"), and its packets: "packet" from a
// verified client, "dropped" from one that is not.
class FeedSim : public Peer {
 public:
  FeedSim(FeedSimOptions options, SimTnc::RecordSink record);
  void Receive(std::string_view bytes, double t) override;
  std::string TakeOutput(double t) override;
  void Connected(double t) override;

 private:
  void Line(const std::string& line, double t);

  FeedSimOptions options_;
  SimTnc::RecordSink record_;
  std::string partial_;
  std::string out_;
  bool logged_in_ = false;
  bool verified_ = false;
  std::size_t next_ = 0;
  double due_ = 0;
  double keepalive_due_ = 0;
};

}  // namespace tncsim
