// A complete platform in memory for tests, built without a command line: the framebuffer
// keeps the pixels, keys come from a script or from Keys().Push, the clock is virtual, tones
// are recorded, and COM1-COM4 are fake lines a test feeds through Line("COM1").
//
//   auto p = platform::MakeHeadlessPlatform();
//   p->Keys().PushText("Y");            // keys; EndOfScript is thrown when they run out
//   p->Line("COM1").Queue("cmd:\r");    // bytes the program will read from COM1
//   RunSomething(*p);
//   p->Line("COM1").written;            // what the program sent
//   p->Tones();                         // {hz, ticks, at_s} of every tone
//   p->text->RowText(25);               // the screen as text
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/app/host_platform.h"
#include "platform/clock/virtual/virtual_clock.h"
#include "platform/display/headless/memory_display.h"
#include "platform/keyboard/headless/scripted_keyboard.h"
#include "platform/mouse/headless/headless_mouse.h"
#include "platform/serial/fake/fake_serial_port.h"
#include "platform/sound/headless/recording_sound.h"

namespace platform {

struct HeadlessConfig {
  // The virtual clock's start (default: the host's date and time now).
  std::optional<DateTime> start;
  std::vector<ScriptStep> keys;
  bool end_when_keys_done = true;  // false: ReadKey returns "" when the keys run out
  int height = 350;                // 350 or 200
  // The console-data fonts when installed; otherwise (or when false) PlaceholderFont.
  bool real_fonts = true;
  double random_seed = 1;
  std::filesystem::path dir = ".";  // the station directory
};

class HeadlessPlatform : public HostPlatform {
 public:
  VirtualClock& Time() { return *clock_; }
  ScriptedKeyboard& Keys() { return *keys_; }
  HeadlessMouse& Pointer() { return *mouse_; }
  RecordingSound& Recorder() { return *sound_; }
  const std::vector<ToneRecord>& Tones() const { return sound_->Tones(); }
  MemoryDisplay& Screen() { return *display_; }
  // The fake line behind "COM1".."COM4" (made on first use, before or after the port opens).
  FakeSerialLine& Line(std::string_view com) { return fake_ports_.Line(com); }
  FakeSerialPorts& FakePorts() { return fake_ports_; }
  bool UsesRealFonts() const { return real_fonts_; }

 private:
  friend std::unique_ptr<HeadlessPlatform> MakeHeadlessPlatform(const HeadlessConfig&);
  VirtualClock* clock_ = nullptr;
  ScriptedKeyboard* keys_ = nullptr;
  HeadlessMouse* mouse_ = nullptr;
  RecordingSound* sound_ = nullptr;
  MemoryDisplay* display_ = nullptr;
  FakeSerialPorts fake_ports_;
  bool real_fonts_ = false;
};

std::unique_ptr<HeadlessPlatform> MakeHeadlessPlatform(const HeadlessConfig& config = {});

}  // namespace platform
