/*
 * Connects a simulated device to outside programs through a pseudo-terminal or a loopback TCP
 * socket. Both serving loops hand their descriptor to one pump, which feeds incoming bytes to the
 * device, collects its output and writes back as much as the descriptor takes. Signal handlers
 * only set flags, which the loops test between waits of about 20 ms. The device is also polled
 * while no peer is connected, so its time keeps moving.
 */
#include "tools/tncsim/posix_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

namespace tncsim {
namespace {

volatile sig_atomic_t g_stop = 0;
volatile sig_atomic_t g_unplug = 0;

void OnStop(int) {
  g_stop = 1;
}
void OnUnplug(int) {
  g_unplug = 1;
}

// Must run before serving starts. With SIGPIPE ignored, writing to a closed socket returns an
// error instead of ending the process.
void InstallSignals() {
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  action.sa_handler = OnUnplug;
  sigaction(SIGUSR1, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

constexpr std::size_t kMaxUnsent = 65536;

// Moves bytes between one descriptor and the TNC; returns false when the peer has gone.
class Pump {
 public:
  explicit Pump(ServedDevice& tnc) : tnc_(tnc) {}

  // Waits up to timeout_ms for input, but collects and sends output even when none came or a
  // signal interrupted the wait.
  bool Step(int fd, int timeout_ms) {
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, timeout_ms);
    bool alive = true;
    if (ready > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR))) {
      char buf[512];
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n > 0) {
        tnc_.Receive(std::string_view(buf, static_cast<std::size_t>(n)),
                     LocalSecondsSinceMidnight());
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        // Zero bytes means end of stream; EAGAIN and EINTR only mean nothing could be read now, so
        // the peer stays.
        alive = false;
      }
    }
    unsent_ += tnc_.TakeOutput(LocalSecondsSinceMidnight());
    // A peer that stops reading loses the oldest bytes first: with 65600 waiting, the first 64 go.
    if (unsent_.size() > kMaxUnsent) unsent_.erase(0, unsent_.size() - kMaxUnsent);
    if (!unsent_.empty() && alive) {
      const ssize_t n = write(fd, unsent_.data(), unsent_.size());
      // A short write keeps the remainder, in order, for the next step.
      if (n > 0) unsent_.erase(0, static_cast<std::size_t>(n));
    }
    return alive;
  }

  // While nobody listens, the TNC goes on (the script plays into the void).
  void Idle() { tnc_.TakeOutput(LocalSecondsSinceMidnight()); }
  void DropUnsent() { unsent_.clear(); }

 private:
  ServedDevice& tnc_;
  std::string unsent_;
};

struct Pty {
  int master = -1;
  int slave = -1;  // held open so the master never reads a hang-up between clients
};

bool OpenPty(const std::string& link, Pty& pty) {
  pty.master = posix_openpt(O_RDWR | O_NOCTTY);
  if (pty.master < 0 || grantpt(pty.master) != 0 || unlockpt(pty.master) != 0) {
    std::perror("tncsim: pty");
    return false;
  }
  const char* name = ptsname(pty.master);
  if (name == nullptr) return false;
  pty.slave = open(name, O_RDWR | O_NOCTTY);
  if (pty.slave >= 0) {
    termios tio{};
    if (tcgetattr(pty.slave, &tio) == 0) {
      // Raw mode turns off echo and line editing; with echo on, the device's own output would come
      // back to it as input.
      cfmakeraw(&tio);
      tcsetattr(pty.slave, TCSANOW, &tio);
    }
  }
  // Without O_NONBLOCK, a write to a full pty would stall the whole loop.
  fcntl(pty.master, F_SETFL, fcntl(pty.master, F_GETFL) | O_NONBLOCK);
  // Renaming a finished symlink over the old one replaces it in one step; a leftover temporary
  // would make symlink fail.
  const std::string temp = link + ".new";
  unlink(temp.c_str());
  if (symlink(name, temp.c_str()) != 0 || rename(temp.c_str(), link.c_str()) != 0) {
    std::perror("tncsim: symlink");
    return false;
  }
  std::printf("PTY %s %s\n", name, link.c_str());
  std::fflush(stdout);
  return true;
}

void ClosePty(Pty& pty) {
  if (pty.slave >= 0) close(pty.slave);
  if (pty.master >= 0) close(pty.master);
  // Back to -1, so the second close after a stop during the unplugged wait does nothing.
  pty = Pty{};
}

}  // namespace

double LocalSecondsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(secs)).count();
  // For example, 01:02:03.5 gives 3600 + 120 + 3 + 0.5 = 3723.5.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

int RunPty(const std::string& link, ServedDevice& tnc, double replug_delay_s) {
  InstallSignals();
  Pty pty;
  if (!OpenPty(link, pty)) return 1;
  Pump pump(tnc);
  while (!g_stop) {
    if (g_unplug) {
      g_unplug = 0;
      ClosePty(pty);
      unlink(link.c_str());
      std::printf("UNPLUGGED %s\n", link.c_str());
      std::fflush(stdout);
      // The steady clock keeps the delay right if the wall clock is changed.
      const auto back =
          std::chrono::steady_clock::now() + std::chrono::duration<double>(replug_delay_s);
      while (!g_stop && std::chrono::steady_clock::now() < back) {
        pump.Idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      // Output queued before the unplugging must not reach whoever opens the new pty.
      pump.DropUnsent();
      if (g_stop || !OpenPty(link, pty)) break;
    }
    pump.Step(pty.master, 20);
  }
  ClosePty(pty);
  unlink(link.c_str());
  return 0;
}

int RunTcp(int port, ServedDevice& tnc) {
  InstallSignals();
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) {
    std::perror("tncsim: socket");
    return 1;
  }
  const int one = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener, 1) != 0) {
    std::perror("tncsim: bind");
    close(listener);
    return 1;
  }
  socklen_t len = sizeof addr;
  // Reads back the bound port, since port 0 lets the kernel choose.
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  std::printf("LISTENING 127.0.0.1:%d\n", ntohs(addr.sin_port));
  std::fflush(stdout);
  Pump pump(tnc);
  while (!g_stop) {
    pollfd p{listener, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) {
      pump.Idle();
      continue;
    }
    const int client = accept(listener, nullptr, nullptr);
    if (client < 0) continue;
    fcntl(client, F_SETFL, fcntl(client, F_GETFL) | O_NONBLOCK);
    while (!g_stop && pump.Step(client, 20)) {
    }
    pump.DropUnsent();
    close(client);
  }
  close(listener);
  return 0;
}

}  // namespace tncsim
