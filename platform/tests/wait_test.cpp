// The wait between main-loop passes: it sleeps until its due time, and a byte on a watched
// descriptor, a window event or a scripted key ends it at once. The margins are wide (the
// waits are seconds long, the wakes come after 50 ms): these check what wakes the wait, not
// how fast.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/app/headless_platform.h"
#include "platform/clock/real/real_clock.h"
#include "platform/clock/virtual/virtual_clock.h"
#include "platform/display/framebuffer.h"
#include "platform/display/headless/memory_display.h"
#include "platform/keyboard/headless/scripted_keyboard.h"
#include "platform/serial/posix/posix_serial_port.h"
#include "platform/wait/posix/poll_waiter.h"

namespace platform {
namespace {

using Steady = std::chrono::steady_clock;

double SecondsSince(Steady::time_point start) {
  return std::chrono::duration<double>(Steady::now() - start).count();
}

// A pipe whose write end a thread feeds after a moment.
struct Pipe {
  int fds[2] = {-1, -1};
  Pipe() { EXPECT_EQ(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0); }
  ~Pipe() {
    for (int fd : fds) {
      if (fd >= 0) close(fd);
    }
  }
  int ReadEnd() const { return fds[0]; }
  std::thread WriteLater(double seconds) const {
    const int fd = fds[1];
    return std::thread([fd, seconds] {
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
      EXPECT_EQ(write(fd, "x", 1), 1);
    });
  }
};

// A window whose events and picture a test sets.
class TestWindow final : public WindowEvents {
 public:
  bool TakeEvents() override { return std::exchange(events, false); }
  int Descriptor() const override { return descriptor; }
  double SecondsToNextLook() const override { return look_in_s; }

  bool events = false;
  int descriptor = -1;
  double look_in_s = kNeverDue;
};

TEST(PollWaiter, SleepsUntilTheDueTimeAndNoLongerThanTheLongestWait) {
  struct Case {
    const char* name;
    double due_in_s;
    double at_least_s;
    double at_most_s;
  };
  const Case cases[] = {
      {"a due time ends the wait", 0.2, 0.15, kLongestWait_s},
      {"nothing due: the longest wait", kNeverDue, kLongestWait_s * 0.9, kLongestWait_s * 4},
      {"due now: no sleep", 0, 0, 0.5},
  };
  for (const Case& c : cases) {
    PollWaiter waiter(nullptr);
    Wakeups wake;
    wake.Due(c.due_in_s);
    const auto start = Steady::now();
    waiter.Wait(wake);
    const double took = SecondsSince(start);
    EXPECT_GE(took, c.at_least_s) << c.name;
    EXPECT_LE(took, c.at_most_s) << c.name;
  }
}

TEST(PollWaiter, APortByteOrAWindowEventEndsTheWaitLongBeforeItsTime) {
  struct Case {
    const char* name;
    bool on_window;  // the byte comes on the window system's descriptor, not a port's
  };
  for (const Case c : {Case{"a byte on a watched port", false}, Case{"a window event", true}}) {
    Pipe pipe;
    auto window = std::make_shared<TestWindow>();
    Wakeups wake;
    wake.Due(30);  // the test would fail on its timeout long before this
    if (c.on_window) {
      window->descriptor = pipe.ReadEnd();
    } else {
      wake.Watch(pipe.ReadEnd());
    }
    PollWaiter waiter(window);
    const auto start = Steady::now();
    std::thread writer = pipe.WriteLater(0.05);
    waiter.Wait(wake);
    const double took = SecondsSince(start);
    writer.join();
    EXPECT_GE(took, 0.04) << c.name;
    EXPECT_LT(took, kLongestWait_s * 0.9) << c.name;
  }
}

TEST(PollWaiter, EventsAlreadyTakenInOrAPictureDueEndTheWait) {
  auto window = std::make_shared<TestWindow>();
  PollWaiter waiter(window);
  Wakeups wake;
  wake.Due(30);
  window->events = true;
  auto start = Steady::now();
  waiter.Wait(wake);
  EXPECT_LT(SecondsSince(start), 0.5) << "events that came during the pass";
  window->look_in_s = 0.05;
  start = Steady::now();
  waiter.Wait(wake);
  const double took = SecondsSince(start);
  EXPECT_GE(took, 0.04) << "the picture to draw";
  EXPECT_LT(took, kLongestWait_s * 0.9);
}

TEST(PlatformWait, AScriptedKeyIsDueAtOnceAndAVirtualClockStepsAsBefore) {
  // With a waiter (a real clock): a key next in the script ends the wait at once.
  auto p = MakeHeadlessPlatform();
  p->waiter = std::make_unique<PollWaiter>(nullptr);
  p->Keys().SetEndWhenDone(false);
  p->Keys().Push("A");
  Wakeups wake;
  wake.Due(30);
  const auto start = Steady::now();
  p->WaitForInput(wake);
  EXPECT_LT(SecondsSince(start), 0.5);

  // Without one (the virtual clock of tests and scripted runs) the clock steps 10 ms a pass,
  // whatever the wait was told.
  auto q = MakeHeadlessPlatform();
  ASSERT_FALSE(q->WaitsForInput());
  const double before = q->Time().Elapsed();
  q->WaitForInput(wake);
  EXPECT_DOUBLE_EQ(q->Time().Elapsed() - before, VirtualClock::kIdleStep_s);
}

TEST(ScriptedKeyboard, SaysWhenItsNextKeyIsDue) {
  VirtualClock clock(DateTime{2024, 1, 1, 12, 0, 0});
  ScriptStep wait;
  wait.kind = ScriptStep::Kind::kWait;
  wait.seconds = 2;
  ScriptStep key;
  key.key = "Q";
  ScriptedKeyboard keys(clock, {wait, key}, {}, false);
  EXPECT_EQ(keys.SecondsToNextKey(), 0) << "the wait starts on the next read";
  EXPECT_EQ(keys.ReadKey(), "");
  EXPECT_NEAR(keys.SecondsToNextKey(), 2, 1e-6);
  clock.Advance(1.5);
  EXPECT_NEAR(keys.SecondsToNextKey(), 0.5, 1e-6);
  clock.Advance(0.6);
  EXPECT_EQ(keys.ReadKey(), "Q");
  EXPECT_EQ(keys.SecondsToNextKey(), kNeverDue) << "no more keys, and the script does not end";
  keys.SetEndWhenDone(true);
  EXPECT_EQ(keys.SecondsToNextKey(), 0) << "the end of the script ends the program";
}

TEST(PresentChanges, OnlyAPictureDrawnOnOrAnotherPageIsShown) {
  auto p = MakeHeadlessPlatform();
  MemoryDisplay& display = p->Screen();
  p->Present();
  const int shown = display.Shows();
  p->PresentChanges();
  EXPECT_EQ(display.Shows(), shown) << "nothing drawn";
  (void)p->framebuffer.Get(0, 5, 5);
  p->PresentChanges();
  EXPECT_EQ(display.Shows(), shown) << "reading is not drawing";
  const struct {
    const char* name;
    std::function<void(Framebuffer&)> draw;
  } draws[] = {
      {"a pixel", [](Framebuffer& fb) { fb.Set(1, 3, 3, 4); }},
      {"a row", [](Framebuffer& fb) { fb.Row(0, 10)[0] = 2; }},
      {"a clear", [](Framebuffer& fb) { fb.Clear(0); }},
      {"a mode change", [](Framebuffer& fb) { fb.Resize(200); }},
  };
  int expected = shown;
  for (const auto& d : draws) {
    d.draw(p->framebuffer);
    p->PresentChanges();
    EXPECT_EQ(display.Shows(), ++expected) << d.name;
    p->PresentChanges();
    EXPECT_EQ(display.Shows(), expected) << d.name << ", shown once";
  }
  p->SetVisiblePage(1);
  EXPECT_EQ(display.Shows(), ++expected);
  p->PresentChanges();
  EXPECT_EQ(display.Shows(), expected) << "the page change was shown already";
}

TEST(PortWake, AHostPortIsWatchedForNewBytesOnlyAndAPlainFileIsLookedAtAgain) {
  RealClock clock;
  std::string error;
  SerialSettings settings;
  // A pipe behind /proc: a descriptor that turns readable, as a tty or a socket does.
  Pipe pipe;
  const std::string path = "/proc/self/fd/" + std::to_string(pipe.ReadEnd());
  auto port = OpenTtySerial("COM1:", path, settings, clock, error);
  ASSERT_TRUE(port) << error;
  PortWake wake = port->Wake();
  ASSERT_GE(wake.descriptor, 0);
  EXPECT_EQ(wake.due_in_s, kNeverDue);
  ASSERT_EQ(write(pipe.fds[1], "abc", 3), 3);
  wake = port->Wake();
  EXPECT_EQ(port->Waiting(), 3u) << "taken in, not lost";
  pollfd p{wake.descriptor, POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 0), 0) << "bytes already taken in do not wake the wait again";

  const auto file =
      std::filesystem::temp_directory_path() / ("kova_wait_" + std::to_string(getpid()) + ".txt");
  std::ofstream(file) << "lines\r";
  auto plain = OpenTtySerial("COM2:", file.string(), settings, clock, error);
  ASSERT_TRUE(plain) << error;
  wake = plain->Wake();
  EXPECT_EQ(wake.descriptor, -1) << "a plain file is always readable";
  EXPECT_EQ(wake.due_in_s, kLookAgain_s);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace platform
