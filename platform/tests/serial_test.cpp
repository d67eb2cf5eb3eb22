// The host serial port over a real pty pair, the device mapping, and the in-memory fake.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock/virtual/virtual_clock.h"
#include "platform/serial/device_serial_ports.h"
#include "platform/serial/fake/fake_serial_port.h"
#include "platform/serial/posix/posix_serial_port.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The controlling side of a pty; the port under test opens the other side by its path.
struct PtyMaster {
  // -1 means no descriptor is held, which lets Close() run twice without closing a number that has
  // since been reused.
  int fd = -1;
  std::string slave;

  // A failure leaves slave empty, and the fixture tests for that before it uses the pty. The
  // destructor still closes fd if it was opened.
  PtyMaster() {
    fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0) return;
    // ptsname() returns a buffer that a later call may overwrite, so the path is copied at once.
    slave = ptsname(fd);
    // Keep the slave's line discipline raw before the port opens it (no echo of test bytes).
    const int s = open(slave.c_str(), O_RDWR | O_NOCTTY);
    termios tio{};
    tcgetattr(s, &tio);
    cfmakeraw(&tio);
    tcsetattr(s, TCSANOW, &tio);
    close(s);
  }
  ~PtyMaster() { Close(); }
  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  void Send(const std::string& bytes) const {
    // A failed ASSERT returns from Send() alone; the calling test is marked failed but carries on.
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Everything that arrives within a short time.
  std::string Receive() const {
    std::string out;
    char buf[256];
    pollfd p{fd, POLLIN, 0};
    // The 200 ms limit starts afresh after each chunk, so the loop ends at the first quiet gap. A
    // hang-up without data ends it too, as POLLIN is then not set.
    while (poll(&p, 1, 200) == 1 && (p.revents & POLLIN)) {
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }
};

// Waiting() until `n` bytes are there (the pty hands them over asynchronously).
std::size_t WaitFor(SerialPort& port, std::size_t n) {
  // Waits at most 200 * 5 ms = 1 s of real time, since a pty knows nothing of the virtual clock.
  // The result may be less than n, so callers compare it.
  for (int i = 0; i < 200 && port.Waiting() < n; ++i) usleep(5000);
  return port.Waiting();
}

// Gives each test a fresh pty reached through a symlink. The port is opened by the link's path, so
// a test can put another device behind the same name. Ports are locals of the test body and are
// destroyed before clock_, which they were opened with.
class PtySerial : public ::testing::Test {
 protected:
  void SetUp() override {
    if (master_.fd < 0 || master_.slave.empty()) GTEST_SKIP() << "no ptys on this machine";
    dir_ = fs::temp_directory_path() / ("kova_pty_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    link_ = dir_ / "ttyTNC";
    // create_symlink() throws if the name exists. The directory name depends on the process alone,
    // so TearDown() has to clear it before the next test.
    fs::create_symlink(master_.slave, link_);
  }
  void TearDown() override {
    // TearDown() also runs after a skip, when dir_ is still empty. The error_code form reports
    // file system errors there instead of throwing.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  VirtualClock clock_{DateTime{2024, 5, 1, 12, 0, 0}};
  PtyMaster master_;
  fs::path dir_, link_;
};

TEST_F(PtySerial, BytesBothWaysAndTheBaudRateIsSet) {
  std::string error;
  SerialSettings settings;
  settings.baud = 9600;
  auto port = OpenTtySerial("COM1:", link_.string(), settings, clock_, error);
  ASSERT_TRUE(port) << error;
  EXPECT_TRUE(port->IsOpen());
  EXPECT_EQ(port->Name(), "COM1:");

  termios tio{};
  // Line settings belong to the device, not to a descriptor, so a second open sees what the port
  // has set. O_NONBLOCK keeps the open from waiting for a carrier.
  const int probe = open(master_.slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(probe, 0);
  ASSERT_EQ(tcgetattr(probe, &tio), 0);
  close(probe);
  EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B9600));
  // The character size is a field of several bits, so it is masked with CSIZE before comparing.
  EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(tio.c_cflag & (PARENB | CRTSCTS), 0u);

  // Seven bytes: "cmd:", a carriage return, 0x01 and 0xff. They show that the port neither turns
  // \r into \n nor drops control or 8-bit values.
  master_.Send("cmd:\r\x01\xff");
  EXPECT_EQ(WaitFor(*port, 7), 7u);
  EXPECT_EQ(port->Read(4), "cmd:");
  // Asking for more than is there returns the 3 bytes left, and the next read returns nothing
  // instead of blocking.
  EXPECT_EQ(port->Read(10), "\r\x01\xff");
  EXPECT_EQ(port->Read(10), "");

  port->Write("MYCALL N0CALL\r");
  EXPECT_EQ(master_.Receive(), "MYCALL N0CALL\r");
  EXPECT_EQ(port->TakeFault(), SerialFault::kNone);
}

TEST_F(PtySerial, ModemLinesOfAPtyAreReportedOnceAndDsrReadsAsserted) {
  std::string error;
  auto port = OpenTtySerial("COM2:", link_.string(), SerialSettings{}, clock_, error);
  ASSERT_TRUE(port) << error;
  // A pty has no modem lines, so both calls fail to set anything, yet the port stays usable and
  // DSR reads as on.
  port->SetDtr(false);
  port->SetRts(true);
  EXPECT_TRUE(port->Dsr());
  const std::string notice = port->TakeNotice();
  EXPECT_NE(notice.find("COM2:"), std::string::npos) << notice;
  EXPECT_NE(notice.find("modem-control"), std::string::npos) << notice;
  port->SetDtr(true);
  // The notice was taken above, and a further change of DTR does not bring it back.
  EXPECT_EQ(port->TakeNotice(), "");
}

TEST_F(PtySerial, OverflowDropsTheOldestBytesAndIsReported) {
  std::string error;
  SerialSettings settings;
  settings.buffer_size = 16;
  auto port = OpenTtySerial("COM2:", link_.string(), settings, clock_, error);
  ASSERT_TRUE(port) << error;
  master_.Send("0123456789abcdefghijKLMN");
  // WaitFor() would not do here: the count stops at 16, so it cannot tell whether all 24 bytes
  // have arrived.
  usleep(50000);
  EXPECT_EQ(port->Waiting(), 16u);
  // 24 bytes into a buffer of 16 lose the first 8, "01234567". The loss is one fault however many
  // bytes went, and taking it clears it.
  EXPECT_EQ(port->TakeFault(), SerialFault::kOverflow);
  EXPECT_EQ(port->TakeFault(), SerialFault::kNone);
  EXPECT_EQ(port->Read(100), "89abcdefghijKLMN");
}

TEST_F(PtySerial, HangUpIsReportedAndTheSamePortReopensWhenTheDeviceReturns) {
  std::string error;
  auto port = OpenTtySerial("COM1:", link_.string(), SerialSettings{}, clock_, error);
  ASSERT_TRUE(port) << error;
  master_.Send("before");
  EXPECT_EQ(WaitFor(*port, 6), 6u);
  EXPECT_EQ(port->Read(6), "before");

  master_.Close();  // the USB adapter is pulled
  // The loss is noticed while the port is being used, so Waiting() is called until the port closes
  // itself, for about 1 s at most.
  for (int i = 0; i < 200 && port->IsOpen(); ++i) {
    port->Waiting();
    usleep(5000);
  }
  EXPECT_EQ(port->TakeFault(), SerialFault::kVanished);
  EXPECT_FALSE(port->IsOpen());
  EXPECT_NE(port->TakeNotice().find("is gone"), std::string::npos);
  port->Write("lost");  // dropped, no crash
  EXPECT_EQ(port->Waiting(), 0u);

  // A new device appears under the same name.
  PtyMaster again;
  ASSERT_GE(again.fd, 0);
  // The old link has to go first, because create_symlink() does not replace one.
  fs::remove(link_);
  fs::create_symlink(again.slave, link_);
  // The virtual clock has not moved since the loss, so no retry is due, although the device is
  // already back.
  port->Waiting();
  EXPECT_FALSE(port->IsOpen()) << "reopened before the retry interval on the program's clock";
  // The first retry is due after 1 s; 1.5 s is past it, and the next Waiting() does the reopening.
  clock_.Wait(1.5);
  port->Waiting();
  EXPECT_TRUE(port->IsOpen());
  EXPECT_NE(port->TakeNotice().find("is back"), std::string::npos);
  again.Send("after");
  EXPECT_EQ(WaitFor(*port, 5), 5u);
  EXPECT_EQ(port->Read(5), "after");
  port->Write("hello");
  EXPECT_EQ(again.Receive(), "hello");
  EXPECT_EQ(port->TakeFault(), SerialFault::kNone);
}

TEST_F(PtySerial, ALostDeviceIsTriedAfterEverLongerWaitsAndDownSaysWhen) {
  std::string error;
  auto port = OpenTtySerial("COM1:", link_.string(), SerialSettings{}, clock_, error);
  ASSERT_TRUE(port) << error;
  EXPECT_FALSE(port->Down());
  master_.Close();
  // Without the link each try to open fails, which is what makes the waits grow.
  fs::remove(link_);  // gone for good until a new one appears
  for (int i = 0; i < 200 && port->IsOpen(); ++i) {
    port->Waiting();
    usleep(5000);
  }
  ASSERT_FALSE(port->IsOpen());
  ASSERT_TRUE(port->Down());
  EXPECT_EQ(port->Down()->kind, "tty");
  EXPECT_NEAR(port->Down()->retry_in_s, 1, 0.01);
  // Looked at every 0.1 s: each failed try doubles the wait, up to a minute.
  std::vector<double> tries;
  double before = port->Down()->retry_in_s;
  // 2500 steps of 0.1 s are 250 s. The seventh failed try comes at 1 + 2 + 4 + 8 + 16 + 32 + 60 =
  // 123 s, well inside that.
  for (int step = 0; step < 2500; ++step) {
    clock_.Wait(0.1);
    port->Waiting();
    const double left = port->Down()->retry_in_s;
    // Between tries the time left shrinks by 0.1 s a step, so a rise means that a try has just
    // failed and set a new wait.
    if (left > before + 0.05) tries.push_back(left);
    before = left;
  }
  ASSERT_GE(tries.size(), 7u);
  // After 32 the doubling would give 64, but the wait is held at 60. The tolerance of 0.11 covers
  // one step of the loop.
  const double expected[] = {2, 4, 8, 16, 32, 60, 60};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(tries[i], expected[i], 0.11) << i;

  // Back after the next try, and the next loss starts at 1 s again.
  PtyMaster again;
  ASSERT_GE(again.fd, 0);
  fs::create_symlink(again.slave, link_);
  // Longer than the 60 s cap, so a try is due whatever was left of the current wait.
  clock_.Wait(60.5);
  port->Waiting();
  EXPECT_TRUE(port->IsOpen());
  EXPECT_FALSE(port->Down());
  port->Hangup();
  ASSERT_TRUE(port->Down());
  // The wait had reached 60 s before the device came back; 1 s here shows that a successful open
  // resets it.
  EXPECT_NEAR(port->Down()->retry_in_s, 1, 0.01);
}

TEST(SerialOpen, MissingDeviceAndBadBaudAreErrorsNamingThePort) {
  VirtualClock clock;
  std::string error;
  EXPECT_FALSE(OpenTtySerial("COM3:", "/dev/kova-no-such-tty", SerialSettings{}, clock, error));
  EXPECT_NE(error.find("COM3:"), std::string::npos);
  EXPECT_NE(error.find("/dev/kova-no-such-tty"), std::string::npos);
  PtyMaster m;
  if (m.fd >= 0) {
    SerialSettings odd;
    // Not one of the standard termios rates, so the open is refused, with the number in the error.
    odd.baud = 12345;
    error.clear();
    EXPECT_FALSE(OpenTtySerial("COM1:", m.slave, odd, clock, error));
    EXPECT_NE(error.find("12345"), std::string::npos);
  }
  // Cleared so that text from an earlier failure cannot satisfy the next check.
  error.clear();
  EXPECT_FALSE(OpenTcpSerial("COM2:", "no-port-given", SerialSettings{}, clock, error));
  EXPECT_NE(error.find("HOST:PORT"), std::string::npos);
}

TEST(DeviceSerialPorts, SchemesGetTheirDeviceTextAndPathsGoToThePathFactory) {
  VirtualClock clock;
  DeviceSerialPorts ports(clock);
  // COM numbers start at 1 and ttyS numbers at 0. Case and the closing colon do not matter.
  EXPECT_EQ(ports.Device("COM1:"), "/dev/ttyS0");
  EXPECT_EQ(ports.Device("com4"), "/dev/ttyS3");
  std::string seen_device, seen_com, seen_path;
  NameOrigin seen_origin = NameOrigin::kUser;
  // The factory gets the normalized port name and the text after "sim:", with backslashes and
  // comma untouched.
  ports.AddScheme("sim", [&](const std::string& com, const std::string& device, NameOrigin origin,
                             const SerialSettings& s, Clock&, std::string&) {
    seen_com = com;
    seen_device = device;
    seen_origin = origin;
    return std::make_unique<FakeSerialPort>(com, s);
  });
  ports.SetPathFactory([&](const std::string& com, const std::string& path, NameOrigin,
                           const SerialSettings& s, Clock&, std::string&) {
    seen_path = path;
    return std::make_unique<FakeSerialPort>(com, s);
  });
  ports.SetDevice("COM1", "sim:SYSTEM\\DEMO.LOG,loop");
  ports.SetDevice("com2:", "/dev/ttyUSB0");
  // An unknown scheme is accepted here and fails at Open(), with its name in the error.
  ports.SetDevice("COM3", "bogus:x");
  std::string error;
  EXPECT_TRUE(ports.Open("COM1:", SerialSettings{}, error));
  EXPECT_EQ(seen_com, "COM1:");
  EXPECT_EQ(seen_device, "SYSTEM\\DEMO.LOG,loop");
  EXPECT_EQ(seen_origin, NameOrigin::kUser);
  // The origin travels from SetDevice() to the factory; the calls above that leave it out count as
  // kUser.
  ports.SetDevice("COM4", "sim:X.LOG", NameOrigin::kStationFile);  // from PLATFORM.INI
  EXPECT_TRUE(ports.Open("COM4:", SerialSettings{}, error));
  EXPECT_EQ(seen_origin, NameOrigin::kStationFile);
  EXPECT_TRUE(ports.Open("COM2:", SerialSettings{}, error));
  EXPECT_EQ(seen_path, "/dev/ttyUSB0");
  EXPECT_FALSE(ports.Open("COM3:", SerialSettings{}, error));
  EXPECT_NE(error.find("bogus"), std::string::npos);
  error.clear();
  EXPECT_FALSE(ports.Open("COM7:", SerialSettings{}, error));
  EXPECT_FALSE(error.empty());
}

TEST(FakeSerial, QueuedBytesWrittenBytesModemLinesAndVanishing) {
  FakeSerialPorts ports;
  // Bytes queued on a line before any port exists are kept and handed over at Open().
  ports.Line("COM1").Queue("hello\r");  // before the program opens it
  std::string error;
  SerialSettings settings;
  // "hello\r" is 6 bytes, so a buffer of 4 loses "he" and keeps "llo\r".
  settings.buffer_size = 4;
  auto port = ports.Open("COM1:", settings, error);
  ASSERT_TRUE(port);
  EXPECT_EQ(port->Waiting(), 4u);  // the buffer holds 4: the oldest were lost
  EXPECT_EQ(port->TakeFault(), SerialFault::kOverflow);
  EXPECT_EQ(port->Read(10), "llo\r");
  port->Write("MYCALL\r");
  EXPECT_EQ(ports.Line("COM1").TakeWritten(), "MYCALL\r");
  port->SetDtr(true);
  EXPECT_TRUE(ports.Line("COM1").dtr);
  ports.Line("COM1").dsr = false;
  EXPECT_FALSE(port->Dsr());
  ports.Line("COM1").Vanish();
  EXPECT_EQ(port->TakeFault(), SerialFault::kVanished);
  EXPECT_FALSE(port->IsOpen());
  EXPECT_NE(port->TakeNotice().find("is gone"), std::string::npos);
  // Unlike the tty port, the fake comes back at once, without a retry on a clock.
  ports.Line("COM1").Return();
  EXPECT_TRUE(port->IsOpen());
  EXPECT_FALSE(port->TakeNotice().empty());

  ports.Refuse("COM2", "COM2: cannot open /dev/ttyS1");
  EXPECT_FALSE(ports.Open("COM2:", settings, error));
  EXPECT_EQ(error, "COM2: cannot open /dev/ttyS1");
}

}  // namespace
}  // namespace platform
