/*
 * Opens ttys, TCP serial servers and gpsd as ports that outlive the loss of their device. Each
 * opening function builds a link, connects it once, and hands link and descriptor to a port that
 * owns both from then on. Reading, polling and waiting all drain the descriptor into a bounded
 * buffer; when that finds the device gone, the descriptor is closed and a retry time is set. There
 * is no background work: a due retry runs inside the next call that polls, reads, writes or waits.
 * A gpsd port is the same port wrapped in a filter that lets through sentence lines.
 */
#include "platform/serial/posix/posix_serial_port.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace platform {
namespace {

// Termios takes speed codes, which need not equal the rate itself, so the table translates them.
// The match is exact: 9600 gives B9600, while 9700 returns false and leaves `out` untouched.
bool BaudConstant(int baud, speed_t& out) {
  struct Entry {
    int baud;
    speed_t code;
  };
  static const Entry kBauds[] = {
      {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
      {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
      {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
      {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
  };
  for (const Entry& e : kBauds) {
    if (e.baud == baud) {
      out = e.code;
      return true;
    }
  }
  return false;
}

// The part that differs between a tty and a network connection.
struct Link {
  // Ports delete their link through this base, so the destructor has to be virtual.
  virtual ~Link() = default;
  // A new descriptor, or -1 with `error`.
  // `again`: a reconnection while the program runs, which must not stall it for long.
  virtual int Connect(std::string& error, bool again) = 0;
  virtual std::string Describe() const = 0;
  virtual bool HasModemLines() const = 0;
  virtual bool IsTty() const = 0;
  virtual std::string Kind() const = 0;
};

class TtyLink : public Link {
 public:
  TtyLink(std::string path, const SerialSettings& settings)
      : path_(std::move(path)), settings_(settings) {}

  int Connect(std::string& error, bool) override {
    // O_NONBLOCK keeps open from waiting for a carrier and makes later reads return at once.
    // O_NOCTTY stops the device from becoming the controlling terminal of the process.
    const int fd = open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      // errno is saved first because building the message may change it.
      const int why = errno;
      error = "cannot open " + path_ + ": " + std::strerror(why);
      // The usual reason on Linux: serial devices belong to a group the user is not in.
      if (why == EACCES || why == EPERM) {
        error += " (the user must be in the group that owns the device, usually dialout)";
      }
      return -1;
    }
    if (!isatty(fd)) {
      modem_lines_ = false;
      return fd;  // a plain file or pipe: no line settings to make
    }
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
      error = "cannot set up " + path_ + ": " + std::strerror(errno);
      close(fd);
      return -1;
    }
    cfmakeraw(&tio);
    // CLOCAL ignores the carrier line, so a cable without it still works; CREAD turns the receiver
    // on.
    tio.c_cflag |= CLOCAL | CREAD;
    // The old size, parity and stop bits are cleared before the wanted ones are set, since the
    // device keeps what its last user left. With 7 data bits, parity 'E' and 1 stop bit, the
    // result is CS7 | PARENB; a data size other than 7 means 8 bits, and an unknown parity letter
    // means none.
    tio.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS | CSIZE | PARENB | PARODD | CSTOPB);
    tio.c_cflag |= settings_.data_bits == 7 ? CS7 : CS8;
    if (settings_.parity == 'E' || settings_.parity == 'e') tio.c_cflag |= PARENB;
    if (settings_.parity == 'O' || settings_.parity == 'o') tio.c_cflag |= PARENB | PARODD;
    if (settings_.stop_bits == 2) tio.c_cflag |= CSTOPB;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // VMIN 1 makes a non-blocking read without data fail with EAGAIN; with VMIN 0 it would
    // return 0, which could not be told apart from a hang-up.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    speed_t speed = B4800;
    if (!BaudConstant(settings_.baud, speed)) {
      error = path_ + " does not offer " + std::to_string(settings_.baud) + " baud";
      close(fd);
      return -1;
    }
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
      error = "cannot set up " + path_ + ": " + std::strerror(errno);
      close(fd);
      return -1;
    }
    tcflush(fd, TCIFLUSH);  // what a previous session left unread is stale
    int bits = 0;
    // A trial read of the modem lines shows whether the driver has them. It is repeated on each
    // connection, so the answer belongs to the device that is open now.
    modem_lines_ = ioctl(fd, TIOCMGET, &bits) == 0;
    return fd;
  }
  std::string Describe() const override { return path_; }
  bool HasModemLines() const override { return modem_lines_; }
  bool IsTty() const override { return true; }
  std::string Kind() const override { return "tty"; }

 private:
  std::string path_;
  SerialSettings settings_;
  bool modem_lines_ = true;
};

class TcpLink : public Link {
 public:
  TcpLink(std::string host, std::string port) : host_(std::move(host)), port_(std::move(port)) {}

  // Tries the resolved addresses in order and keeps the first that accepts. The time limit below
  // applies to each address, so a name with two silent addresses can take 4 s on the first
  // connection. The descriptor returned is non-blocking, as the port's read loop requires.
  int Connect(std::string& error, bool again) override {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = getaddrinfo(host_.c_str(), port_.c_str(), &hints, &found);
    if (rc != 0) {
      error = "cannot find " + Describe() + ": " + gai_strerror(rc);
      return -1;
    }
    int fd = -1;
    // Stands as the message if no address even yields a socket; a later failure replaces it and
    // success clears it.
    error = "cannot connect to " + Describe();
    for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) {
      fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
      if (fd < 0) continue;
      // A non-blocking connect normally reports EINPROGRESS, which means the attempt is under way
      // and not that it failed.
      if (connect(fd, a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS) {
        error = "cannot connect to " + Describe() + ": " + std::strerror(errno);
        close(fd);
        fd = -1;
        continue;
      }
      // Wait at most 2 s for the first connection and 0.2 s for a reconnection: a server that
      // is down must not stall the program.
      pollfd p{fd, POLLOUT, 0};
      int so_error = 0;
      socklen_t len = sizeof so_error;
      // A socket also turns writable when its connection attempt fails, so SO_ERROR must be asked
      // for the outcome. If poll times out, so_error is still 0 and the message says "no answer".
      if (poll(&p, 1, again ? 200 : 2000) != 1 ||
          getsockopt(fd, SOL_SOCKET, SO_ERROR, &so_error, &len) != 0 || so_error != 0) {
        error = "cannot connect to " + Describe() + ": " +
                (so_error != 0 ? std::strerror(so_error) : "no answer");
        close(fd);
        fd = -1;
      }
    }
    freeaddrinfo(found);
    if (fd >= 0) {
      const int one = 1;
      // Sends small writes at once instead of holding them back to be joined with later ones.
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      error.clear();
    }
    return fd;
  }
  std::string Describe() const override { return "tcp:" + host_ + ":" + port_; }
  bool HasModemLines() const override { return false; }
  bool IsTty() const override { return false; }
  std::string Kind() const override { return "tcp"; }

 protected:
  std::string host_, port_;
};

// The gpsd daemon: a TCP connection that asks for the receivers' NMEA sentences each time it
// is made, so a reconnection gets the stream again.
class GpsdLink : public TcpLink {
 public:
  using TcpLink::TcpLink;

  // The request is part of connecting, so the port's ordinary retry repeats it. If it cannot be
  // sent, the descriptor is closed and the whole attempt counts as failed.
  int Connect(std::string& error, bool again) override {
    int fd = TcpLink::Connect(error, again);
    if (fd >= 0 && !SendWatch(fd)) {
      error = "cannot ask " + Describe() + " for NMEA: " + std::strerror(errno);
      close(fd);
      fd = -1;
    }
    if (fd < 0) error = ReplaceScheme(error);
    return fd;
  }
  std::string Describe() const override { return "gpsd:" + host_ + ":" + port_; }
  std::string Kind() const override { return "gpsd"; }

 private:
  static constexpr std::string_view kWatch = "?WATCH={\"enable\":true,\"nmea\":true}\n";

  // The socket is non-blocking and may take part of the request, so `done` marks where the next
  // write resumes. Twenty rounds with waits of up to 100 ms bound the whole at about 2 s.
  static bool SendWatch(int fd) {
    std::size_t done = 0;
    for (int tries = 0; done < kWatch.size() && tries < 20; ++tries) {
      const ssize_t n = write(fd, kWatch.data() + done, kWatch.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
        return false;
      } else {
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, 100);
      }
    }
    return done == kWatch.size();
  }
  std::string ReplaceScheme(std::string text) const {
    const std::string tcp = "tcp:" + host_ + ":" + port_;
    const std::size_t at = text.find(tcp);
    if (at != std::string::npos) text.replace(at, tcp.size(), Describe());
    return text;
  }
};

// Holds one descriptor, the link that can make a new one, and the bytes received so far. An fd_ of
// -1 means the link is away; received bytes stay readable through a loss.
class FdSerialPort : public SerialPort {
 public:
  FdSerialPort(std::string name, const SerialSettings& settings, Clock& clock,
               std::unique_ptr<Link> link, int fd)
      : name_(std::move(name)),
        buffer_size_(std::max<std::size_t>(1, settings.buffer_size)),
        clock_(clock),
        link_(std::move(link)),
        fd_(fd) {
    NoteWaitable();
  }
  ~FdSerialPort() override {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same descriptor a second time.
  FdSerialPort(const FdSerialPort&) = delete;
  FdSerialPort& operator=(const FdSerialPort&) = delete;

  std::string Name() const override { return name_; }
  bool IsOpen() const override { return fd_ >= 0; }

  std::size_t Waiting() override {
    Pull();
    return buffer_.size();
  }

  std::string Read(std::size_t n) override {
    // The device is asked only when the buffer cannot satisfy the request. With 10 bytes buffered,
    // Read(5) makes no system call, so a lost link is noticed by a later call.
    if (buffer_.size() < n) Pull();
    const std::size_t take = std::min(n, buffer_.size());
    std::string out = buffer_.substr(0, take);
    buffer_.erase(0, take);
    return out;
  }

  void Write(std::string_view bytes) override {
    // If the link is away and no retry is due, or the retry fails, the loop below never runs and
    // the bytes are dropped.
    if (fd_ < 0) TryReopen();
    std::size_t done = 0;
    int stalls = 0;
    while (fd_ >= 0 && done < bytes.size()) {
      const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // The device is slower than we are: wait for room, but never hang on it.
        pollfd p{fd_, POLLOUT, 0};
        // Stalls add up over the whole call and are not reset by progress. The 21st wait that ends
        // without room gives up after about 2.1 s of waiting, and the unsent rest is dropped.
        if (poll(&p, 1, 100) <= 0 && ++stalls > 20) {
          fault_ = SerialFault::kDeviceIo;
          return;
        }
        continue;
      }
      if (n < 0 && IsGone(errno)) {
        Lost();
        return;
      }
      fault_ = SerialFault::kDeviceIo;
      return;
    }
  }

  void SetDtr(bool on) override {
    // Remembered even while the link is away, so that TryReopen can set the line on the new
    // descriptor.
    dtr_ = on;
    ApplyLine(TIOCM_DTR, on);
  }
  void SetRts(bool on) override {
    rts_ = on;
    ApplyLine(TIOCM_RTS, on);
  }
  bool Dsr() override {
    // While the link is away this also answers true, but without the notice, since the lack of a
    // line is not yet known to be the device's nature.
    if (fd_ < 0 || !link_->HasModemLines()) {
      if (fd_ >= 0) NoLines();
      return true;  // no line to pull low: DSR reads as asserted
    }
    int bits = 0;
    if (ioctl(fd_, TIOCMGET, &bits) != 0) {
      NoLines();
      return true;
    }
    return (bits & TIOCM_DSR) != 0;
  }

  SerialFault TakeFault() override {
    const SerialFault f = fault_;
    fault_ = SerialFault::kNone;
    return f;
  }
  std::string TakeNotice() override {
    std::string n;
    n.swap(notice_);
    return n;
  }
  std::optional<LinkDown> Down() override {
    if (fd_ >= 0) return std::nullopt;
    // The clamp keeps the answer between 0 and 60 s even if the clock has been moved since the
    // retry was set.
    return LinkDown{link_->Kind(), std::clamp(retry_at_s_ - Now(), 0.0, kLongestRetry_s)};
  }
  void Hangup() override {
    if (fd_ >= 0) Lost();
  }
  PortWake Wake() override {
    // Pulling first empties the descriptor, so it wakes the wait for new bytes alone. Pulling may
    // also lose or regain the link, so fd_ is examined afterwards.
    Pull();
    if (fd_ < 0) return {-1, std::clamp(retry_at_s_ - Now(), 0.0, kLongestRetry_s)};
    // The default answer has no descriptor and asks for another look after kLookAgain_s.
    if (!waitable_) return {};
    return {fd_, kNeverDue};
  }

 private:
  // A plain file is always readable: it cannot wake a wait, so it is looked at again instead.
  void NoteWaitable() {
    struct stat st {};
    waitable_ = fd_ >= 0 && fstat(fd_, &st) == 0 && !S_ISREG(st.st_mode);
  }

  // Errors that mean the descriptor is of no more use, so the port closes it and starts retrying.
  // Other errors are reported as kDeviceIo and leave it open.
  static bool IsGone(int err) {
    return err == EIO || err == ENXIO || err == ENODEV || err == ECONNRESET || err == EPIPE ||
           err == ENOTCONN || err == EBADF;
  }

  double Now() { return CivilSeconds(clock_.Now()); }

  // The zero timeout makes this an instant check. Poll reports hang-up and error states even
  // though only POLLIN is asked for.
  bool HungUp() const {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  }

  // Joins texts instead of replacing them, so a loss and a return between two TakeNotice calls are
  // both told.
  void Say(const std::string& text) {
    if (!notice_.empty()) notice_ += "; ";
    notice_ += text;
  }

  void NoLines() {
    if (told_no_lines_) return;
    told_no_lines_ = true;
    Say(name_ + " " + link_->Describe() +
        " has no modem-control lines; DTR, RTS and DSR are ignored");
  }

  void ApplyLine(int bit, bool on) {
    if (fd_ < 0) return;
    // These requests set or clear just the given bit, leaving the other modem line as it is.
    if (!link_->HasModemLines() || ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit) != 0) NoLines();
  }

  // The shared path for a loss, whether found by reading, by writing or forced through Hangup. It
  // restarts the waits at 1 s, so an earlier long outage does not slow recovery from this one.
  void Lost() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    fault_ = SerialFault::kVanished;
    Say(name_ + " " + link_->Describe() + " is gone; it is reopened when it comes back");
    retry_wait_s_ = kFirstRetry_s;
    retry_at_s_ = Now() + retry_wait_s_;
  }

  void TryReopen() {
    const double now = Now();
    // The second test handles a clock set back by an hour or more. With a retry due at 10000, a
    // time of 9990 waits, but a time of 5000 tries at once instead of waiting 5000 s.
    if (now < retry_at_s_ && now > retry_at_s_ - 3600) return;
    // Each failed try waits twice as long as the one before, up to a minute.
    retry_wait_s_ = std::min(retry_wait_s_ * 2, kLongestRetry_s);
    retry_at_s_ = now + retry_wait_s_;
    std::string error;
    // The reason for a failed retry is discarded, so a long outage does not fill the notices.
    fd_ = link_->Connect(error, true);
    // The new descriptor may be of another kind than the old one, so this is worked out again.
    NoteWaitable();
    if (fd_ < 0) return;
    Say(name_ + " " + link_->Describe() + " is back");
    // A reopened device does not keep the levels the program chose. Lines the program never set
    // are left as the driver has them.
    if (dtr_) ApplyLine(TIOCM_DTR, *dtr_);
    if (rts_) ApplyLine(TIOCM_RTS, *rts_);
  }

  // Reads until the device has nothing more, then trims the buffer once. It relies on the
  // descriptor being non-blocking, or the last read would hang.
  void Pull() {
    if (fd_ < 0) TryReopen();
    if (fd_ < 0) return;
    char chunk[4096];
    for (;;) {
      const ssize_t n = read(fd_, chunk, sizeof chunk);
      if (n > 0) {
        buffer_.append(chunk, static_cast<std::size_t>(n));
        continue;
      }
      if (n == 0) {
        // End of file: a closed connection, or a tty that hung up (a tty may also say 0 for
        // "nothing yet", so ask it).
        if (!link_->IsTty() || HungUp()) Lost();
        break;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // A hung-up line can look merely idle, so the state is checked whenever there is no data.
        if (HungUp()) Lost();
        break;
      }
      if (IsGone(errno)) {
        Lost();
      } else {
        fault_ = SerialFault::kDeviceIo;
      }
      break;
    }
    // The oldest bytes go first: with a limit of 2048 and 3000 bytes held, the first 952 are
    // erased.
    if (buffer_.size() > buffer_size_) {
      buffer_.erase(0, buffer_.size() - buffer_size_);
      fault_ = SerialFault::kOverflow;
    }
  }

  std::string name_;
  std::size_t buffer_size_;
  Clock& clock_;
  std::unique_ptr<Link> link_;
  int fd_;
  std::string buffer_;
  SerialFault fault_ = SerialFault::kNone;
  std::string notice_;
  bool told_no_lines_ = false;
  // Empty until the program sets the line, which differs from a line set to off.
  std::optional<bool> dtr_, rts_;
  // On the program's clock, in seconds; it has meaning only while fd_ is -1.
  double retry_at_s_ = 0;
  double retry_wait_s_ = kFirstRetry_s;
  bool waitable_ = false;
};

// Only the NMEA sentences of a gpsd stream reach the program, each ended in CR LF as a serial
// GPS ends them; gpsd's own JSON reports (its version, the devices, the watch it set) are
// dropped line by line.
class NmeaOnlyPort : public SerialPort {
 public:
  explicit NmeaOnlyPort(std::unique_ptr<SerialPort> inner) : inner_(std::move(inner)) {}

  std::string Name() const override { return inner_->Name(); }
  bool IsOpen() const override { return inner_->IsOpen(); }
  std::size_t Waiting() override {
    Pull();
    return sentences_.size();
  }
  std::string Read(std::size_t n) override {
    Pull();
    // substr stops at the end of the text, so n may exceed what is held; erasing by out.size()
    // removes exactly what was handed over.
    std::string out = sentences_.substr(0, n);
    sentences_.erase(0, out.size());
    return out;
  }
  void Write(std::string_view bytes) override { inner_->Write(bytes); }
  void SetDtr(bool on) override { inner_->SetDtr(on); }
  void SetRts(bool on) override { inner_->SetRts(on); }
  // Answered here because asking the inner port would raise its notice about missing modem lines.
  bool Dsr() override { return true; }
  SerialFault TakeFault() override {
    const SerialFault f = inner_->TakeFault();
    if (f == SerialFault::kVanished) partial_.clear();  // half a line of the old connection
    return f;
  }
  std::string TakeNotice() override { return inner_->TakeNotice(); }
  std::optional<LinkDown> Down() override { return inner_->Down(); }
  void Hangup() override { inner_->Hangup(); }
  PortWake Wake() override {
    // Moves finished sentences over before the inner port says what to wait on.
    Pull();
    return inner_->Wake();
  }

 private:
  static constexpr std::size_t kLongestLine = 4096;

  void Pull() {
    while (inner_->Waiting() > 0) partial_ += inner_->Read(inner_->Waiting());
    std::size_t start = 0;
    // Handles each complete line and leaves the unfinished tail. From a JSON line, a "$" line and
    // then "$GP" without a line end, the first is dropped, the second goes to sentences_, and
    // "$GP" stays for the next call.
    for (std::size_t nl = partial_.find('\n'); nl != std::string::npos;
         nl = partial_.find('\n', start)) {
      // The view points into partial_, which therefore must not change until the loop has ended.
      std::string_view line(partial_.data() + start, nl - start);
      // A carriage return that is already there is removed, so the ending added below does not
      // double it.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // gpsd ends its lines in a line feed alone; a serial GPS (and the line reader) in CR LF.
      if (!line.empty() && (line[0] == '$' || line[0] == '!')) {
        sentences_ += line;
        sentences_ += "\r\n";
      }
      start = nl + 1;
    }
    partial_.erase(0, start);
    // Tested after complete lines are taken out, so a large batch of whole sentences is not
    // discarded by this limit.
    if (partial_.size() > kLongestLine) partial_.clear();  // no line end in sight: not NMEA
  }

  std::unique_ptr<SerialPort> inner_;
  std::string partial_;
  std::string sentences_;
};

}  // namespace

std::unique_ptr<SerialPort> OpenTtySerial(const std::string& com_name, const std::string& path,
                                          const SerialSettings& settings, Clock& clock,
                                          std::string& error) {
  auto link = std::make_unique<TtyLink>(path, settings);
  std::string why;
  const int fd = link->Connect(why, false);
  if (fd < 0) {
    // The link's message names just the device, so the port name is put in front for the operator.
    error = com_name + " " + why;
    return nullptr;
  }
  return std::make_unique<FdSerialPort>(com_name, settings, clock, std::move(link), fd);
}

std::unique_ptr<SerialPort> OpenTcpSerial(const std::string& com_name, const std::string& host_port,
                                          const SerialSettings& settings, Clock& clock,
                                          std::string& error) {
  // The last colon separates the port, because an IPv6 host has colons of its own: "[::1]:4001"
  // gives "[::1]" and "4001". An empty host or port, as in ":4001" or "host:", is refused.
  const std::size_t colon = host_port.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= host_port.size()) {
    error = com_name + " tcp: needs HOST:PORT, not \"" + host_port + "\"";
    return nullptr;
  }
  std::string host = host_port.substr(0, colon);
  // The resolver expects the bare address, so "[::1]" becomes "::1".
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  auto link = std::make_unique<TcpLink>(host, host_port.substr(colon + 1));
  std::string why;
  const int fd = link->Connect(why, false);
  if (fd < 0) {
    error = com_name + " " + why;
    return nullptr;
  }
  return std::make_unique<FdSerialPort>(com_name, settings, clock, std::move(link), fd);
}

std::unique_ptr<SerialPort> OpenGpsdSerial(const std::string& com_name,
                                           const std::string& host_port,
                                           const SerialSettings& settings, Clock& clock,
                                           std::string& error) {
  std::string host = "localhost";
  std::string port = "2947";
  if (!host_port.empty()) {
    // In a bracketed host the port colon is looked for after the "]", so "[::1]" keeps the default
    // port and "[::1]:2948" gives 2948. Without a closing bracket the search starts at the end and
    // finds nothing, which makes the whole text the host.
    const bool bracketed = host_port.front() == '[';
    const std::size_t close_at = bracketed ? host_port.find(']') : std::string::npos;
    const std::size_t colon =
        bracketed ? host_port.find(':', close_at == std::string::npos ? host_port.size() : close_at)
                  : host_port.rfind(':');
    host = host_port.substr(0, colon);
    if (colon != std::string::npos) port = host_port.substr(colon + 1);
    if (bracketed && host.size() > 2 && host.back() == ']') host = host.substr(1, host.size() - 2);
    // Either half may be left out: ":3000" means localhost on 3000, and "myhost:" means the
    // default port there.
    if (host.empty()) host = "localhost";
    if (port.empty()) port = "2947";
  }
  auto link = std::make_unique<GpsdLink>(host, port);
  std::string why;
  const int fd = link->Connect(why, false);
  if (fd < 0) {
    error = com_name + " " + why;
    return nullptr;
  }
  // The filter owns the port, which owns the link and descriptor, so destroying the outer object
  // closes the connection.
  return std::make_unique<NmeaOnlyPort>(
      std::make_unique<FdSerialPort>(com_name, settings, clock, std::move(link), fd));
}

}  // namespace platform
