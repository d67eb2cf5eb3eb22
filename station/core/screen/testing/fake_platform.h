// A platform for the station core's unit tests: real framebuffer, graphics and text grid (so
// tests read the screen as text and pixels), and hand-written fakes for the rest: a key queue,
// a clock that moves only when the program waits, a sound that records its tones, a display
// with chosen capabilities, a random generator with a fixed value.
#pragma once

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/platform.h"

namespace station::testing {

class FakeKeyboard : public platform::Keyboard {
 public:
  // Keys handed out one per call; "" while none is queued (or EndOfScript when asked to).
  std::deque<std::string> keys;
  bool end_when_empty = false;
  // Keys typed as text: each character one key; "\r" is ENTER.
  void Type(const std::string& text) {
    for (char c : text) keys.emplace_back(1, c);
  }
  std::string ReadKey() override {
    if (keys.empty()) {
      if (end_when_empty) throw platform::EndOfScript{};
      return "";
    }
    std::string key = keys.front();
    keys.pop_front();
    return key;
  }
};

class FakeClock : public platform::Clock {
 public:
  double now_s = 36000;  // 10:00:00
  double idle_step_s = 0.01;
  platform::DateTime date{2024, 3, 21, 10, 0, 0};
  double SecondsSinceMidnight() override { return now_s; }
  platform::DateTime Now() override {
    platform::DateTime t = date;
    const double s = std::fmod(now_s, 86400.0);
    t.hour = static_cast<int>(s / 3600);
    t.minute = static_cast<int>(std::fmod(s, 3600) / 60);
    t.second = std::fmod(s, 60);
    return t;
  }
  void Set(const platform::DateTime& when) override {
    date = when;
    now_s = when.hour * 3600.0 + when.minute * 60.0 + when.second;
  }
  void Wait(double seconds) override { now_s += seconds; }
  void Idle() override { now_s += idle_step_s; }
};

class RecordingSound : public platform::Sound {
 public:
  struct Played {
    double hz;
    double ticks;
    bool operator==(const Played&) const = default;
  };
  std::vector<Played> tones;
  void Tone(double hz, double ticks) override { tones.push_back({hz, ticks}); }
};

class FakeDisplay : public platform::Display {
 public:
  platform::DisplayCaps caps{};
  bool text_mode = false;
  int shown = 0;
  platform::DisplayCaps Caps() const override { return caps; }
  void Show(const platform::Framebuffer&, int) override { ++shown; }
  void SetTextMode(bool on) override { text_mode = on; }
};

class FakeMouse : public platform::Mouse {
 public:
  bool present = false;
  platform::MouseState state{};
  int set_x = -1, set_y = -1;
  bool Reset() override { return present; }
  platform::MouseState Read() override { return state; }
  void SetPosition(int x, int y) override {
    set_x = x;
    set_y = y;
  }
};

class FixedRandom : public platform::Random {
 public:
  double value = 0.5;
  double Uniform() override { return value; }
  void Reseed(double) override {}
};

// Blank glyphs are enough: tests read the text grid's characters, not the glyph pixels.
inline platform::Font BlankFont(int height) {
  return platform::Font::FromGlyphs(height, std::vector<std::uint8_t>(256 * height, 0));
}

class FakePlatform : public platform::Platform {
 public:
  FakeKeyboard* keys;
  FakeClock* fake_clock;
  RecordingSound* fake_sound;
  FakeDisplay* fake_display;
  FakeMouse* fake_mouse;
  FixedRandom* fake_random;

  FakePlatform() {
    graphics = std::make_unique<platform::Graphics>(framebuffer);
    font14 = std::make_unique<platform::Font>(BlankFont(14));
    font8 = std::make_unique<platform::Font>(BlankFont(8));
    text = std::make_unique<platform::TextGrid>(*graphics, *font14, *font8);
    auto k = std::make_unique<FakeKeyboard>();
    keys = k.get();
    keyboard = std::move(k);
    auto c = std::make_unique<FakeClock>();
    fake_clock = c.get();
    clock = std::move(c);
    auto s = std::make_unique<RecordingSound>();
    fake_sound = s.get();
    sound = std::move(s);
    auto d = std::make_unique<FakeDisplay>();
    fake_display = d.get();
    display = std::move(d);
    auto m = std::make_unique<FakeMouse>();
    fake_mouse = m.get();
    mouse = std::move(m);
    auto r = std::make_unique<FixedRandom>();
    fake_random = r.get();
    random = std::move(r);
    headless = true;
  }
  void AddSerialScheme(const std::string&, platform::SerialDeviceFactory) override {}
};

// A serial port fake: bytes queued by the test are handed out; writes are kept.
class FakeSerialPort : public platform::SerialPort {
 public:
  std::string incoming;
  std::string written;
  bool dsr = true;
  int waiting_calls = 0;
  std::string Name() const override { return "COM1:"; }
  bool IsOpen() const override { return true; }
  std::size_t Waiting() override {
    ++waiting_calls;
    return incoming.size();
  }
  std::string Read(std::size_t n) override {
    std::string out = incoming.substr(0, n);
    incoming.erase(0, out.size());
    return out;
  }
  void Write(std::string_view bytes) override { written += bytes; }
  void SetDtr(bool) override {}
  void SetRts(bool) override {}
  bool Dsr() override { return dsr; }
  platform::SerialFault TakeFault() override { return platform::SerialFault::kNone; }
  std::string TakeNotice() override { return {}; }
};

}  // namespace station::testing
