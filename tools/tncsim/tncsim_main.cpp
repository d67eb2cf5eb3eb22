// tncsim: the stand-in TNC as a program, on a pty or a local TCP port.
//
//   tncsim --pty LINK   [--play FILE] [--record FILE] [--loop] [--echo] [--connect CALL]
//   tncsim --listen PORT ...
//   tncsim --pty LINK --gps NMEAFILE [--loop]     a simulated GPS instead
//   tncsim (--pty LINK | --listen PORT) --kiss ... a KISS TNC (AX.25 frames both ways)
//   tncsim --listen PORT --feed [--passcode N]     a feed server
//   tncsim --pty LINK --wx FILE[,davis][,every=SECONDS]   a simulated weather station
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "station/ports/devices/peer_sims.h"
#include "station/ports/devices/sim_gps.h"
#include "station/ports/devices/sim_serial_port.h"
#include "station/ports/devices/sim_tnc.h"
#include "tools/tncsim/posix_link.h"
#include "tools/tncsim/sim_wx_device.h"

namespace {

// Printed to stdout for --help and to stderr for a bad command line. The defaults quoted here are
// plain text, so a change to one, such as replug_delay_s in main, has to be repeated here.
constexpr const char* kUsage =
    "usage: tncsim (--pty LINK | --listen PORT) [--play FILE] [--record FILE] [--loop]\n"
    "              [--echo] [--connect CALL] [--baud N] [--replug-delay SECONDS]\n"
    "  --pty LINK      make a pseudo-terminal and a symlink LINK to it\n"
    "  --listen PORT   serve one TCP client at a time on 127.0.0.1:PORT (0: any free port)\n"
    "  --play FILE     monitor lines to send, one a line, \"@SECONDS\" to wait, \\xNN for bytes\n"
    "  --gps FILE      a simulated GPS: the NMEA file's sentences at the pace of their times\n"
    "  --wx FILE[,davis][,every=SECONDS]\n"
    "                  a simulated weather station: the file's records, one every SECONDS (2),\n"
    "                  or with davis each answering a LOOP\n"
    "  --record FILE   append one line per line received: time, cmd|conv, the line\n"
    "  --loop          play the file again and again\n"
    "  --echo          hear each own packet back once, as the first digipeater repeats it\n"
    "  --connect CALL  send \"*** CONNECTED to CALL\" 3 s after the first conv\n"
    "  --baud N        pace the output as a line of N baud (default 4800)\n"
    "  --kiss          speak KISS: the play file's monitor lines leave as AX.25 UI frames (a\n"
    "                  line that is none as a broken frame); frames received are recorded\n"
    "  --feed          be a feed server: banner, login check, the play file's lines after the\n"
    "                  login, a \"# keepalive\" line every --keepalive SECONDS (default 20)\n"
    "  --passcode N    the passcode that verifies a feed login (default: none does)\n"
    "  SIGUSR1 unplugs the pty; it comes back under the same link after the replug delay (2 s)\n";

// The whole file; nothing, said on stderr, when it cannot be read.
std::optional<std::string> ReadInput(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tncsim: cannot read %s\n", path.c_str());
    return std::nullopt;
  }
  // An empty file gives an empty string, which callers can tell from the nullopt of a file that
  // did not open.
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Reads all the arguments, then builds one peer and hands it to the pty or TCP loop, whose result
// becomes the exit status. Before that, 2 means a bad command line and 1 a file or device that
// could not be set up.
int main(int argc, char** argv) {
  std::string pty_link;
  std::string record_path;
  // -1 stands for "not given", since 0 is a valid request for any free port.
  int listen_port = -1;
  double replug_delay_s = 2;
  bool kiss = false;
  bool feed = false;
  tncsim::FeedSimOptions feed_options;
  tncsim::SimOptions options;
  std::string wx_device;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not see
    // it as an option: in "--pty LINK --loop", i goes from 1 to 2 here and the loop goes on at 3.
    // The value is taken whatever it looks like, even with leading dashes. Call it once per
    // option, as each call uses up an argument.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "tncsim: %s needs a value\n%s", arg.c_str(), kUsage);
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--pty") {
      pty_link = value();
    } else if (arg == "--listen") {
      listen_port = std::atoi(value().c_str());
    } else if (arg == "--play") {
      // The file is read while the arguments are still being parsed, so an unreadable one ends the
      // program before later arguments are looked at.
      const std::optional<std::string> text = ReadInput(value());
      if (!text) return 1;
      options.play = tncsim::ParsePlayScript(*text);
    } else if (arg == "--gps") {
      const std::optional<std::string> text = ReadInput(value());
      if (!text) return 1;
      // A GPS is just another play script: it fills the same field as --play, so the later of the
      // two wins, and --loop applies to it as well. No separate GPS peer is built below.
      options.play = tncsim::NmeaPlayScript(*text);
    } else if (arg == "--wx") {
      // Only kept here; the device is made after parsing, once the link options have been checked.
      wx_device = value();
    } else if (arg == "--record") {
      record_path = value();
    } else if (arg == "--loop") {
      options.loop = true;
    } else if (arg == "--echo") {
      options.echo = true;
    } else if (arg == "--connect") {
      options.connect_call = value();
    } else if (arg == "--baud") {
      options.baud = std::atoi(value().c_str());
    } else if (arg == "--kiss") {
      kiss = true;
    } else if (arg == "--feed") {
      feed = true;
    } else if (arg == "--passcode") {
      feed_options.passcode = value();
    } else if (arg == "--keepalive") {
      feed_options.keepalive_s = std::atof(value().c_str());
    } else if (arg == "--replug-delay") {
      replug_delay_s = std::atof(value().c_str());
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "tncsim: unknown argument %s\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  // True when both links are given or neither is, so exactly one of --pty and --listen gets past
  // this point.
  if (pty_link.empty() == (listen_port < 0)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // Stays empty without --record, and is handed on to the peer in that state.
  tncsim::SimTnc::RecordSink record;
  if (!record_path.empty()) {
    std::string error;
    record = tncsim::AppendingRecordSink(record_path, error);
    if (!record) {
      std::fprintf(stderr, "tncsim: %s\n", error.c_str());
      return 1;
    }
  }
  if (kiss && feed) {
    std::fputs("tncsim: --kiss or --feed, not both\n", stderr);
    return 2;
  }
  // tnc is declared before peer because TncPeer is built on *tnc without owning it. Locals are
  // destroyed in reverse order, so the peer goes first and the SimTnc outlives it.
  std::unique_ptr<tncsim::SimTnc> tnc;
  std::unique_ptr<tncsim::Peer> peer;
  // The first match decides: --wx comes before --kiss and --feed, and its peer is made from the
  // device text alone, without the play script or the record sink.
  if (!wx_device.empty()) {
    std::string error;
    peer = tncsim::SimWxDevice::Make(wx_device, error);
    if (!peer) {
      std::fprintf(stderr, "tncsim: %s\n", error.c_str());
      return 1;
    }
  } else if (kiss) {
    // Of the options only the play script and the loop flag go to KissSim; --echo, --connect and
    // --baud have no effect in this mode.
    peer =
        std::make_unique<tncsim::KissSim>(std::move(options.play), options.loop, std::move(record));
  } else if (feed) {
    // --play and --loop are parsed into options whatever the mode, so they are carried over here
    // to join the passcode and keepalive already in feed_options.
    feed_options.play = std::move(options.play);
    feed_options.loop = options.loop;
    peer = std::make_unique<tncsim::FeedSim>(std::move(feed_options), std::move(record));
  } else {
    // The default peer, and the one that receives the whole of options, with echo, connect call
    // and baud.
    tnc = std::make_unique<tncsim::SimTnc>(std::move(options), std::move(record));
    peer = std::make_unique<tncsim::TncPeer>(*tnc);
  }
  // The check above left exactly one link set, so an empty pty_link means listen_port was given.
  // The replug delay matters only to the pty.
  return pty_link.empty() ? tncsim::RunTcp(listen_port, *peer)
                          : tncsim::RunPty(pty_link, *peer, replug_delay_s);
}
