// The stand-in TNC: a text-mode packet TNC as the station program sees it through a serial
// line. It knows nothing about files, sockets or clocks: the front-end hands it the bytes the
// station wrote and the time, and takes the bytes the TNC has finished sending.
//
// Command mode ("cmd:") is entered with control-C and left with "conv" or "K". In converse mode
// every line becomes a transmitted packet MYCALL>DEST,PATH:text; with echo on it is heard back
// once as a digipeater repeats it (first path element marked "*"). The play script supplies the
// monitor lines; output is paced at the line's baud rate (ten bits a byte), so a long script
// does not arrive in one burst.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "station/ports/devices/play_script.h"

namespace tncsim {

struct SimOptions {
  std::vector<PlayItem> play;
  bool loop = false;         // start the script again at its end
  bool echo = false;         // hear each own packet back once through the first digipeater
  std::string connect_call;  // when set: "*** CONNECTED to CALL" 3 s after the first "conv"
  int baud = 4800;           // pacing of the output
};

// One line sent in converse mode, as the TNC would put it on the air.
struct SentPacket {
  std::string source;
  std::string destination;
  std::vector<std::string> path;
  std::string text;
  int radio_port = 0;  // 1 after an HF port prefix of a dual-port TNC ("~a", "|0")
};

class SimTnc {
 public:
  // Receives one formatted record line (no line end) per line the station sent.
  using RecordSink = std::function<void(const std::string& record_line)>;

  SimTnc(SimOptions options, RecordSink record);

  // Bytes the station wrote, at `seconds_since_midnight`.
  void Receive(std::string_view bytes, double seconds_since_midnight);
  // The station switched a control line ("DTR", "RTS") to `on`: kept in the record.
  void ControlLine(std::string_view name, bool on, double seconds_since_midnight);
  // The bytes whose sending has finished by `seconds_since_midnight` (plays the script too).
  std::string TakeOutput(double seconds_since_midnight);
  // Seconds from `seconds_since_midnight` until TakeOutput has more to give (infinity: not
  // before the station writes again).
  double SecondsToNextOutput(double seconds_since_midnight) const;

  bool InCommandMode() const { return command_mode_; }
  bool Connected() const { return connected_; }
  const std::string& MyCall() const { return mycall_; }
  const std::string& MyAlias() const { return myalias_; }
  const std::string& UnprotoDest() const { return unproto_dest_; }
  const std::vector<std::string>& UnprotoPath() const { return unproto_path_; }
  // Every packet sent on the air, as MYCALL>DEST,PATH:text.
  const std::vector<std::string>& Transmitted() const { return transmitted_; }
  // The packets sent since the last call (for a front-end that puts them on a real channel).
  std::vector<SentPacket> TakeSent() { return std::exchange(sent_, {}); }
  // Plain commands remembered by keyword (upper case), e.g. "ECHO" -> "OFF".
  const std::map<std::string, std::string>& Parameters() const { return parameters_; }

 private:
  double Unwrap(double seconds_since_midnight);
  void Emit(std::string bytes, double at);
  void PlayUntil(double t);
  void HandleLine(const std::string& raw, double t);
  void HandleCommand(const std::string& line, double t);
  void HandleConverse(const std::string& line, double t);
  void Record(const std::string& line, double t);
  std::string UnprotoText() const;

  struct Pending {
    double due = 0;
    std::string bytes;
    bool connects = false;  // the connect notice: the link counts as connected from then on
  };

  SimOptions options_;
  RecordSink record_;
  double chars_per_s_;
  bool started_ = false;
  double last_raw_ = 0;
  double wrap_offset_ = 0;

  // Output already handed to the line, each chunk due whole when its last byte has gone.
  std::vector<Pending> queue_;
  double link_free_at_ = 0;
  // Output held back until a moment (the digipeated echo, the connect notice).
  std::vector<Pending> delayed_;

  std::size_t play_index_ = 0;
  double play_due_ = 0;
  bool play_done_ = false;

  bool command_mode_ = false;
  bool connected_ = false;
  bool connect_notice_sent_ = false;
  bool echo_typing_ = false;
  std::string line_;
  std::string mycall_ = "NOCALL";
  std::string myalias_;
  std::string unproto_dest_ = "CQ";
  std::vector<std::string> unproto_path_;
  std::map<std::string, std::string> parameters_;
  std::vector<std::string> transmitted_;
  std::vector<SentPacket> sent_;
};

}  // namespace tncsim
